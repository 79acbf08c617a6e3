/*
 * Declares the shared strings that builders use for row ids, the two fixed captions and the unit
 * texts; the definitions in PropertyTexts.cpp hold the actual spelling.
 */
#pragma once

#include <QString>

// Row ids, fixed captions and units. Ids travel to the estimating service as calculation
// attributes, so they are spelled exactly as the service knows them.
namespace PropertyBuilder::Texts {

// These are the ids of rows outside the quantity table. A new extern here needs a matching
// definition in PropertyTexts.cpp, or the link fails.
extern const QString nameId;
extern const QString markId;
extern const QString materialId;
extern const QString levelId;
extern const QString elevationId;
extern const QString roomNumberId;
extern const QString roomNameId;
extern const QString reinforcementId;
extern const QString elementsCountId;

// These captions are used as fixed text with no translation step, unlike the captions built with
// translate.
extern const QString levelCaption;
extern const QString markCaption;

// Unit texts. The quantity table pairs each one with the reader that converts to that unit, and
// reinforcement rows reuse the kilogram, meter and quantity texts.
extern const QString meterUnit;
extern const QString squareMeterUnit;
extern const QString cubicMeterUnit;
extern const QString kilogramUnit;
extern const QString densityUnit;
extern const QString quantityUnit;

// The ids of the quantity rows, in the order of the quantity table.
extern const QString nominalThicknessId;
extern const QString nominalLengthId;
extern const QString nominalWidthId;
extern const QString nominalHeightId;
extern const QString perimeterId;
extern const QString overallWidthId;
extern const QString overallHeightId;
extern const QString overallDepthId;
extern const QString volumeId;
extern const QString netVolumeId;
extern const QString netMassId;
extern const QString outerSurfaceAreaId;
extern const QString crossSectionOverallWidthId;
extern const QString crossSectionOverallHeightId;
extern const QString crossSectionAreaId;
extern const QString areaId;
extern const QString nominalAreaId;
extern const QString netAreaId;
extern const QString netFootprintAreaId;
extern const QString netFloorAreaId;
extern const QString netSideAreaId;
extern const QString innerSurfaceAreaId;
extern const QString innerSurfaceInternalAreaId;
extern const QString innerSurfaceExternalAreaId;
extern const QString totalSurfaceAreaId;
extern const QString grossPerimeterId;
extern const QString grossFloorAreaId;
extern const QString grossVolumeId;
extern const QString numberOfRisersId;
extern const QString numberOfTreadsId;
extern const QString riserHeightId;
extern const QString treadLengthId;
extern const QString netPerimeterId;
extern const QString netWallAreaId;
extern const QString netCeilingAreaId;
extern const QString grossWallAreaId;
extern const QString grossCeilingAreaId;
extern const QString countId;

} // namespace PropertyBuilder::Texts
