<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PluginSettings</name>
    <message>
        <source>Empty levels collection.</source>
        <translation>The project has no level.</translation>
    </message>
    <message>
        <source>Failed to set tolvo project UUID</source>
        <translation>The project identifier could not be stored in the model.</translation>
    </message>
    <message>
        <source>The project settings could not be stored in the model (%1). Connect to Z9 Vorin again; if that fails, reopen the project.</source>
        <translation>The project settings could not be stored in the model (%1). Connect to Z9 Vorin again; if that fails, reopen the project.</translation>
    </message>
</context>
<context>
    <name>global</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Show Z9 Vorin Plugin</source>
        <translation>Show Z9 Vorin Plugin</translation>
    </message>
    <message>
        <source>Show Z9 Vorin Plugin Main Dialog</source>
        <translation>Show Z9 Vorin Plugin Main Dialog</translation>
    </message>
    <message>
        <source>Connect to Z9 Vorin</source>
        <translation>Connect to Z9 Vorin</translation>
    </message>
    <message>
        <source>Connect to Z9 Vorin Web Service</source>
        <translation>Connect to Z9 Vorin Web Service</translation>
    </message>
    <message>
        <source>Hide estimated objects</source>
        <translation>Hide estimated objects</translation>
    </message>
    <message>
        <source>Vorin project load error: </source>
        <translation>Vorin project load error: </translation>
    </message>
    <message>
        <source>Failed to connect web service</source>
        <translation>Failed to connect web service</translation>
    </message>
    <message>
        <source>Cannot connect to Z9 Vorin: the project settings could not be created.</source>
        <translation>Cannot connect to Z9 Vorin: the project settings could not be created.</translation>
    </message>
</context>
<context>
    <name>AuthenticateVorinServiceWidget</name>
    <message>
        <source>windowTitle</source>
        <translation>Connect to Z9 Vorin</translation>
    </message>
</context>
<context>
    <name>ServiceAddressCheck</name>
    <message>
        <source>Enter the address of the service</source>
        <translation>Enter the address of the service</translation>
    </message>
    <message>
        <source>The address of the service must have the form http://host[:port]/path</source>
        <translation>The address of the service must have the form http://host[:port]/path</translation>
    </message>
    <message>
        <source>HTTPS addresses are not supported: enter the service&apos;s address that begins with http://</source>
        <translation>HTTPS addresses are not supported: enter the service&apos;s address that begins with http://</translation>
    </message>
    <message>
        <source>Only addresses that begin with http:// are supported</source>
        <translation>Only addresses that begin with http:// are supported</translation>
    </message>
    <message>
        <source>The address must not contain a user name or password: enter them in their own fields</source>
        <translation>The address must not contain a user name or password: enter them in their own fields</translation>
    </message>
    <message>
        <source>The port of the address must be a number from 1 to 65535</source>
        <translation>The port of the address must be a number from 1 to 65535</translation>
    </message>
    <message>
        <source>The address must not contain blanks</source>
        <translation>The address must not contain blanks</translation>
    </message>
    <message>
        <source>The address is too long</source>
        <translation>The address is too long</translation>
    </message>
    <message>
        <source>The address must name the host of the service after http://</source>
        <translation>The address must name the host of the service after http://</translation>
    </message>
    <message>
        <source>The address must have a path after the host, such as /vorin30/ws/bim.z9ws</source>
        <translation>The address must have a path after the host, such as /vorin30/ws/bim.z9ws</translation>
    </message>
    <message>
        <source>The address must not contain a part that begins with #</source>
        <translation>The address must not contain a part that begins with #</translation>
    </message>
</context>
<context>
    <name>SelectVorinProjectWidget</name>
    <message>
        <source>windowName</source>
        <translation>Choose a construction project</translation>
    </message>
</context>
<context>
    <name>level</name>
    <message>
        <source>name</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>elevation</source>
        <translation>Elevation</translation>
    </message>
</context>
<context>
    <name>property</name>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>roomName</source>
        <translation>Room name</translation>
    </message>
    <message>
        <source>thickness</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>perimeter</source>
        <translation>Perimeter</translation>
    </message>
    <message>
        <source>overallWidth</source>
        <translation>Overall width</translation>
    </message>
    <message>
        <source>overallHeight</source>
        <translation>Overall height</translation>
    </message>
    <message>
        <source>overallDepth</source>
        <translation>Overall depth</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>netVolume</source>
        <translation>Net volume</translation>
    </message>
    <message>
        <source>netMass</source>
        <translation>Net mass</translation>
    </message>
    <message>
        <source>outerSurfaceArea</source>
        <translation>Outer surface area</translation>
    </message>
    <message>
        <source>crossSectionAreaOverallWidth</source>
        <translation>Cross-section overall width</translation>
    </message>
    <message>
        <source>crossSectionAreaOverallHeight</source>
        <translation>Cross-section overall height</translation>
    </message>
    <message>
        <source>crossSectionArea</source>
        <translation>Cross-section area</translation>
    </message>
    <message>
        <source>area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>nominalArea</source>
        <translation>Nominal area</translation>
    </message>
    <message>
        <source>netArea</source>
        <translation>Net area</translation>
    </message>
    <message>
        <source>footprintArea</source>
        <translation>Footprint area</translation>
    </message>
    <message>
        <source>netFloorArea</source>
        <translation>Net floor area</translation>
    </message>
    <message>
        <source>netSideArea</source>
        <translation>Net side area</translation>
    </message>
    <message>
        <source>innerSurfaceArea</source>
        <translation>Inner surface area</translation>
    </message>
    <message>
        <source>innerSurfaceInternalArea</source>
        <translation>Inner surface area, inside</translation>
    </message>
    <message>
        <source>innerSurfaceExternalArea</source>
        <translation>Inner surface area, outside</translation>
    </message>
    <message>
        <source>totalSurfaceArea</source>
        <translation>Total surface area</translation>
    </message>
    <message>
        <source>grossPerimeter</source>
        <translation>Gross perimeter</translation>
    </message>
    <message>
        <source>grossFloorArea</source>
        <translation>Gross floor area</translation>
    </message>
    <message>
        <source>grossVolume</source>
        <translation>Gross volume</translation>
    </message>
    <message>
        <source>numberOfRisers</source>
        <translation>Number of risers</translation>
    </message>
    <message>
        <source>numberOfTreads</source>
        <translation>Number of treads</translation>
    </message>
    <message>
        <source>riserHeight</source>
        <translation>Riser height</translation>
    </message>
    <message>
        <source>treadLength</source>
        <translation>Tread length</translation>
    </message>
    <message>
        <source>netPerimeter</source>
        <translation>Net perimeter</translation>
    </message>
    <message>
        <source>netWallArea</source>
        <translation>Net wall area</translation>
    </message>
    <message>
        <source>netCeilingArea</source>
        <translation>Net ceiling area</translation>
    </message>
    <message>
        <source>grossWallArea</source>
        <translation>Gross wall area</translation>
    </message>
    <message>
        <source>grossCeilingArea</source>
        <translation>Gross ceiling area</translation>
    </message>
    <message>
        <source>count</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>ObjectPropertyViewBuilder</name>
    <message>
        <source>Density</source>
        <translation>Density</translation>
    </message>
</context>
<context>
    <name>ObjectPropertyViewBuidler</name>
    <message>
        <source>reinforcementUnitMass</source>
        <translation>Reinforcement unit mass</translation>
    </message>
    <message>
        <source>reinforcementUnitCount</source>
        <translation>Reinforcement unit count</translation>
    </message>
    <message>
        <source>rebarMass</source>
        <translation>Rebar mass</translation>
    </message>
    <message>
        <source>rebarLength</source>
        <translation>Rebar length</translation>
    </message>
</context>
<context>
    <name>ModelExplorerWidget</name>
    <message>
        <source>windowTitle</source>
        <translation>Z9 Vorin: estimate items</translation>
    </message>
    <message>
        <source>ObjectsParameters</source>
        <translation>Object parameters</translation>
    </message>
    <message>
        <source>ObjectsMaterials</source>
        <translation>Object materials</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>propertyView</name>
    <message>
        <source>Object parameters</source>
        <translation>Object parameters</translation>
    </message>
    <message>
        <source>Calculated characteristics</source>
        <translation>Calculated characteristics</translation>
    </message>
    <message>
        <source>Object properties</source>
        <translation>Object properties</translation>
    </message>
    <message>
        <source>reinforcementsCategory</source>
        <translation>Reinforcement</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>Assign Standard</source>
        <translation>Assign Standard</translation>
    </message>
    <message>
        <source>Unassign Standard</source>
        <translation>Unassign Standard</translation>
    </message>
    <message>
        <source>Create Estimate</source>
        <translation>Create Estimate</translation>
    </message>
    <message>
        <source>Filter assigned standards</source>
        <translation>Filter assigned standards</translation>
    </message>
    <message>
        <source>Flat list</source>
        <translation>Flat list</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Search text</translation>
    </message>
    <message>
        <source>CancelSearch</source>
        <translation>Cancel search</translation>
    </message>
</context>
<context>
    <name>VorinDocument</name>
    <message>
        <source>Failed to assign standard %1 to object %2: %3</source>
        <translation>Failed to assign standard %1 to object %2: %3</translation>
    </message>
    <message>
        <source>Failed to unassign standard %1 from object %2: %3</source>
        <translation>Failed to unassign standard %1 from object %2: %3</translation>
    </message>
</context>
</TS>
