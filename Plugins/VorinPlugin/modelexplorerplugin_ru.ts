<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>global</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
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
