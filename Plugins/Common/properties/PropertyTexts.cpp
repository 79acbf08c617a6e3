/*
 * Defines the shared id, caption and unit strings as namespace-scope QStrings built from UTF-8
 * literals, one for each declaration in PropertyTexts.h.
 */
#include "PropertyTexts.h"

namespace PropertyBuilder::Texts {

// These are constructed during static initialisation of this file. Code run from another file's
// static initialiser, including a first call to quantityDescriptors() made at that time, may read
// them before they exist.
const QString nameId = QString::fromUtf8("Name");
const QString markId = QString::fromUtf8("Mark");
const QString materialId = QString::fromUtf8("Material");
const QString levelId = QString::fromUtf8("Level");
const QString elevationId = QString::fromUtf8("Elevation");
const QString roomNumberId = QString::fromUtf8("RoomNumber");
const QString roomNameId = QString::fromUtf8("RoomName");
// Every reinforcement row carries this one id, so among those rows only the caption, which names
// the style, tells them apart.
const QString reinforcementId = QString::fromUtf8("ReinforcementProperty");
const QString elementsCountId = QString::fromUtf8("ElementsNumber");

// These are the only captions kept as fixed text; other captions go through translate where the
// rows are built. fromUtf8 makes these non-ASCII literals come out as written, given a UTF-8
// source.
const QString levelCaption = QString::fromUtf8("Уровень");
const QString markCaption = QString::fromUtf8("Марка");

// Unit texts are put on rows as they are; they travel with the row and are separate from the unit
// each reader converts to.
const QString meterUnit = QString::fromUtf8("m");
const QString squareMeterUnit = QString::fromUtf8("m2");
const QString cubicMeterUnit = QString::fromUtf8("m3");
const QString kilogramUnit = QString::fromUtf8("kg");
const QString densityUnit = QString::fromUtf8("kg/m3");
const QString quantityUnit = QString::fromUtf8("quantity");

// The id strings need not match their variable names; for example, nominalAreaId holds
// PropertyNominalArea. The string is what the service receives, so it must stay spelled as the
// service knows it.
const QString nominalThicknessId = QString::fromUtf8("NominalThickness");
const QString nominalLengthId = QString::fromUtf8("NominalLength");
const QString nominalWidthId = QString::fromUtf8("NominalWidth");
const QString nominalHeightId = QString::fromUtf8("NominalHeight");
const QString perimeterId = QString::fromUtf8("Perimeter");
const QString overallWidthId = QString::fromUtf8("OverallWidth");
const QString overallHeightId = QString::fromUtf8("OverallHeight");
const QString overallDepthId = QString::fromUtf8("OverallDepth");
const QString volumeId = QString::fromUtf8("Volume");
const QString netVolumeId = QString::fromUtf8("NetVolume");
const QString netMassId = QString::fromUtf8("NetMass");
const QString outerSurfaceAreaId = QString::fromUtf8("OuterSurfaceArea");
const QString crossSectionOverallWidthId = QString::fromUtf8("CrossSectionOverallWidth");
const QString crossSectionOverallHeightId = QString::fromUtf8("CrossSectionOverallHeight");
const QString crossSectionAreaId = QString::fromUtf8("CrossSectionArea");
const QString areaId = QString::fromUtf8("Area");
const QString nominalAreaId = QString::fromUtf8("PropertyNominalArea");
const QString netAreaId = QString::fromUtf8("NetArea");
const QString netFootprintAreaId = QString::fromUtf8("NetFootprintArea");
const QString netFloorAreaId = QString::fromUtf8("NetFloorArea");
const QString netSideAreaId = QString::fromUtf8("NetSideArea");
const QString innerSurfaceAreaId = QString::fromUtf8("InnerSurfaceArea");
const QString innerSurfaceInternalAreaId = QString::fromUtf8("InnerSurfaceInternalArea");
const QString innerSurfaceExternalAreaId = QString::fromUtf8("InnerSurfaceExternalArea");
const QString totalSurfaceAreaId = QString::fromUtf8("TotalSurfaceArea");
const QString grossPerimeterId = QString::fromUtf8("GrossPerimeter");
const QString grossFloorAreaId = QString::fromUtf8("GrossFloorArea");
const QString grossVolumeId = QString::fromUtf8("GrossVolume");
const QString numberOfRisersId = QString::fromUtf8("NumberOfRiser");
const QString numberOfTreadsId = QString::fromUtf8("NumberOfTreads");
const QString riserHeightId = QString::fromUtf8("RiserHeight");
// The service knows this attribute by this spelling.
const QString treadLengthId = QString::fromUtf8("TreadLengh");
const QString netPerimeterId = QString::fromUtf8("PropertyNetPerimeter");
const QString netWallAreaId = QString::fromUtf8("PropertyNetWallArea");
const QString netCeilingAreaId = QString::fromUtf8("PropertyNetCeilingArea");
const QString grossWallAreaId = QString::fromUtf8("PropertyGrossWallArea");
const QString grossCeilingAreaId = QString::fromUtf8("PropertyGrossCeilingArea");
// This is the last of the 38 quantity ids, one for each of the 38 entries of the quantity table.
const QString countId = QString::fromUtf8("PropertyCount");

} // namespace PropertyBuilder::Texts
