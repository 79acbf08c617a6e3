<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>global</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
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
