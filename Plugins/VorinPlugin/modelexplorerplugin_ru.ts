<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PluginSettings</name>
    <message>
        <source>Empty levels collection.</source>
        <translation>В проекте нет ни одного этажа.</translation>
    </message>
    <message>
        <source>Failed to set tolvo project UUID</source>
        <translation>Не удалось сохранить в модели идентификатор проекта.</translation>
    </message>
    <message>
        <source>The project settings could not be stored in the model (%1). Connect to Z9 Vorin again; if that fails, reopen the project.</source>
        <translation>Не удалось сохранить настройки проекта в модели (%1). Подключитесь к Z9 Vorin ещё раз; если не получится, откройте проект заново.</translation>
    </message>
</context>
<context>
    <name>global</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Show Z9 Vorin Plugin</source>
        <translation>Показать плагин Z9 Vorin</translation>
    </message>
    <message>
        <source>Show Z9 Vorin Plugin Main Dialog</source>
        <translation>Показать главное окно плагина Z9 Vorin</translation>
    </message>
    <message>
        <source>Connect to Z9 Vorin</source>
        <translation>Подключиться к Z9 Vorin</translation>
    </message>
    <message>
        <source>Connect to Z9 Vorin Web Service</source>
        <translation>Подключиться к веб-сервису Z9 Vorin</translation>
    </message>
    <message>
        <source>Hide estimated objects</source>
        <translation>Скрыть объекты, включённые в смету</translation>
    </message>
    <message>
        <source>Vorin project load error: </source>
        <translation>Ошибка загрузки проекта Vorin: </translation>
    </message>
    <message>
        <source>Failed to connect web service</source>
        <translation>Не удалось подключиться к веб-сервису</translation>
    </message>
    <message>
        <source>Cannot connect to Z9 Vorin: the project settings could not be created.</source>
        <translation>Не удалось подключиться к Z9 Vorin: не удалось создать настройки проекта.</translation>
    </message>
</context>
<context>
    <name>AuthenticateVorinServiceWidget</name>
    <message>
        <source>windowTitle</source>
        <translation>Подключение к Z9 Vorin</translation>
    </message>
</context>
<context>
    <name>ServiceAddressCheck</name>
    <message>
        <source>Enter the address of the service</source>
        <translation>Укажите адрес сервиса</translation>
    </message>
    <message>
        <source>The address of the service must have the form http://host[:port]/path</source>
        <translation>Адрес сервиса должен иметь вид http://сервер[:порт]/путь</translation>
    </message>
    <message>
        <source>HTTPS addresses are not supported: enter the service&apos;s address that begins with http://</source>
        <translation>Адреса HTTPS не поддерживаются: укажите адрес сервиса, начинающийся с http://</translation>
    </message>
    <message>
        <source>Only addresses that begin with http:// are supported</source>
        <translation>Поддерживаются только адреса, начинающиеся с http://</translation>
    </message>
    <message>
        <source>The address must not contain a user name or password: enter them in their own fields</source>
        <translation>Адрес не должен содержать имя пользователя или пароль: укажите их в полях ниже</translation>
    </message>
    <message>
        <source>The port of the address must be a number from 1 to 65535</source>
        <translation>Порт в адресе должен быть числом от 1 до 65535</translation>
    </message>
    <message>
        <source>The address must not contain blanks</source>
        <translation>Адрес не должен содержать пробелов</translation>
    </message>
    <message>
        <source>The address is too long</source>
        <translation>Адрес слишком длинный</translation>
    </message>
    <message>
        <source>The address must name the host of the service after http://</source>
        <translation>В адресе после http:// должен быть указан сервер, на котором работает сервис</translation>
    </message>
    <message>
        <source>The address must have a path after the host, such as /vorin30/ws/bim.z9ws</source>
        <translation>В адресе после сервера должен быть указан путь, например /vorin30/ws/bim.z9ws</translation>
    </message>
    <message>
        <source>The address must not contain a part that begins with #</source>
        <translation>Адрес не должен содержать часть, начинающуюся с #</translation>
    </message>
</context>
<context>
    <name>SelectVorinProjectWidget</name>
    <message>
        <source>windowName</source>
        <translation>Выбор объекта строительства</translation>
    </message>
</context>
<context>
    <name>level</name>
    <message>
        <source>name</source>
        <translation>Этаж</translation>
    </message>
    <message>
        <source>elevation</source>
        <translation>Отметка</translation>
    </message>
</context>
<context>
    <name>property</name>
    <message>
        <source>name</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>material</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>roomName</source>
        <translation>Название помещения</translation>
    </message>
    <message>
        <source>thickness</source>
        <translation>Толщина</translation>
    </message>
    <message>
        <source>length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>perimeter</source>
        <translation>Периметр</translation>
    </message>
    <message>
        <source>overallWidth</source>
        <translation>Габаритная ширина</translation>
    </message>
    <message>
        <source>overallHeight</source>
        <translation>Габаритная высота</translation>
    </message>
    <message>
        <source>overallDepth</source>
        <translation>Габаритная глубина</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Объём</translation>
    </message>
    <message>
        <source>netVolume</source>
        <translation>Объём чистый</translation>
    </message>
    <message>
        <source>netMass</source>
        <translation>Масса чистая</translation>
    </message>
    <message>
        <source>outerSurfaceArea</source>
        <translation>Площадь наружной поверхности</translation>
    </message>
    <message>
        <source>crossSectionAreaOverallWidth</source>
        <translation>Габаритная ширина сечения</translation>
    </message>
    <message>
        <source>crossSectionAreaOverallHeight</source>
        <translation>Габаритная высота сечения</translation>
    </message>
    <message>
        <source>crossSectionArea</source>
        <translation>Площадь сечения</translation>
    </message>
    <message>
        <source>area</source>
        <translation>Площадь</translation>
    </message>
    <message>
        <source>nominalArea</source>
        <translation>Номинальная площадь</translation>
    </message>
    <message>
        <source>netArea</source>
        <translation>Площадь чистая</translation>
    </message>
    <message>
        <source>footprintArea</source>
        <translation>Площадь основания</translation>
    </message>
    <message>
        <source>netFloorArea</source>
        <translation>Площадь пола чистая</translation>
    </message>
    <message>
        <source>netSideArea</source>
        <translation>Площадь боковой поверхности чистая</translation>
    </message>
    <message>
        <source>innerSurfaceArea</source>
        <translation>Площадь внутренней поверхности</translation>
    </message>
    <message>
        <source>innerSurfaceInternalArea</source>
        <translation>Площадь внутренней поверхности изнутри</translation>
    </message>
    <message>
        <source>innerSurfaceExternalArea</source>
        <translation>Площадь внутренней поверхности снаружи</translation>
    </message>
    <message>
        <source>totalSurfaceArea</source>
        <translation>Общая площадь поверхности</translation>
    </message>
    <message>
        <source>grossPerimeter</source>
        <translation>Периметр общий</translation>
    </message>
    <message>
        <source>grossFloorArea</source>
        <translation>Площадь пола общая</translation>
    </message>
    <message>
        <source>grossVolume</source>
        <translation>Объём общий</translation>
    </message>
    <message>
        <source>numberOfRisers</source>
        <translation>Количество подступенков</translation>
    </message>
    <message>
        <source>numberOfTreads</source>
        <translation>Количество проступей</translation>
    </message>
    <message>
        <source>riserHeight</source>
        <translation>Высота подступенка</translation>
    </message>
    <message>
        <source>treadLength</source>
        <translation>Длина проступи</translation>
    </message>
    <message>
        <source>netPerimeter</source>
        <translation>Периметр чистый</translation>
    </message>
    <message>
        <source>netWallArea</source>
        <translation>Площадь стен чистая</translation>
    </message>
    <message>
        <source>netCeilingArea</source>
        <translation>Площадь потолка чистая</translation>
    </message>
    <message>
        <source>grossWallArea</source>
        <translation>Площадь стен общая</translation>
    </message>
    <message>
        <source>grossCeilingArea</source>
        <translation>Площадь потолка общая</translation>
    </message>
    <message>
        <source>count</source>
        <translation>Количество</translation>
    </message>
</context>
<context>
    <name>ObjectPropertyViewBuilder</name>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
</context>
<context>
    <name>ObjectPropertyViewBuidler</name>
    <message>
        <source>reinforcementUnitMass</source>
        <translation>Масса арматурного изделия</translation>
    </message>
    <message>
        <source>reinforcementUnitCount</source>
        <translation>Количество арматурных изделий</translation>
    </message>
    <message>
        <source>rebarMass</source>
        <translation>Масса арматуры</translation>
    </message>
    <message>
        <source>rebarLength</source>
        <translation>Длина арматуры</translation>
    </message>
</context>
<context>
    <name>ModelExplorerWidget</name>
    <message>
        <source>windowTitle</source>
        <translation>Z9 Vorin: назначение нормативов</translation>
    </message>
    <message>
        <source>ObjectsParameters</source>
        <translation>Параметры объектов</translation>
    </message>
    <message>
        <source>ObjectsMaterials</source>
        <translation>Материалы объектов</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>propertyView</name>
    <message>
        <source>Object parameters</source>
        <translation>Параметры объекта</translation>
    </message>
    <message>
        <source>Calculated characteristics</source>
        <translation>Расчётные характеристики</translation>
    </message>
    <message>
        <source>Object properties</source>
        <translation>Свойства объекта</translation>
    </message>
    <message>
        <source>reinforcementsCategory</source>
        <translation>Армирование</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>visible</source>
        <translation>Видимые</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>Скрытые</translation>
    </message>
    <message>
        <source>Assign Standard</source>
        <translation>Назначить норматив</translation>
    </message>
    <message>
        <source>Unassign Standard</source>
        <translation>Отменить назначение норматива</translation>
    </message>
    <message>
        <source>Create Estimate</source>
        <translation>Создать смету</translation>
    </message>
    <message>
        <source>Filter assigned standards</source>
        <translation>Показывать только назначенные нормативы</translation>
    </message>
    <message>
        <source>Flat list</source>
        <translation>Плоский список</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Текст для поиска</translation>
    </message>
    <message>
        <source>CancelSearch</source>
        <translation>Отменить поиск</translation>
    </message>
</context>
<context>
    <name>VorinDocument</name>
    <message>
        <source>Failed to assign standard %1 to object %2: %3</source>
        <translation>Не удалось назначить норматив %1 элементу %2: %3</translation>
    </message>
    <message>
        <source>Failed to unassign standard %1 from object %2: %3</source>
        <translation>Не удалось снять норматив %1 с элемента %2: %3</translation>
    </message>
</context>
</TS>
