<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- An installed table that differs from the one inside the binary, to see which one loads. -->
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>tarvelo</name>
    <message>
        <source>Espaço</source>
        <translation>Space bar (installed)</translation>
    </message>
</context>
</TS>
