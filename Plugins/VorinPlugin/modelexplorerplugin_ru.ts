<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</context>
<context>
    <name>AuthenticateVorinServiceWidget</name>
    <message>
        <source>windowTitle</source>
        <translation>Подключение к Z9 Vorin</translation>
    </message>
</context>
<context>
    <name>SelectVorinProjectWidget</name>
    <message>
        <source>windowName</source>
        <translation>Выбор объекта строительства</translation>
    </message>
</context>
</TS>
