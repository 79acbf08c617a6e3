<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
</context>
<context>
    <name>AuthenticateVorinServiceWidget</name>
    <message>
        <source>windowTitle</source>
        <translation>Connect to Z9 Vorin</translation>
    </message>
</context>
<context>
    <name>SelectVorinProjectWidget</name>
    <message>
        <source>windowName</source>
        <translation>Choose a construction project</translation>
    </message>
</context>
</TS>
