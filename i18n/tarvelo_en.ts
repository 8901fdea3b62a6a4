<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>tarvelo</name>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Desligado</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Ligado — anel no cursor</source>
        <translation>On — ring at the cursor</translation>
    </message>
    <message>
        <source>Ligado — disco no cursor</source>
        <translation>On — disc at the cursor</translation>
    </message>
    <message>
        <source>Ligado — holofote</source>
        <translation>On — spotlight</translation>
    </message>
    <message>
        <source>Anel</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Disco</source>
        <translation>Disc</translation>
    </message>
    <message>
        <source>Holofote</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>Pequeno</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Médio</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Amarelo</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Vermelho</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Azul</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Verde</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Caneta</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Marca-texto</source>
        <translation>Highlighter</translation>
    </message>
    <message>
        <source>Seta</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Retângulo</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Elipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Borracha</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Sem quadro</source>
        <translation>No board</translation>
    </message>
    <message>
        <source>Quadro branco</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Quadro negro</source>
        <translation>Blackboard</translation>
    </message>
    <message>
        <source>1 minuto</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%lld minutos</source>
        <translation>%lld minutes</translation>
    </message>
    <message>
        <source>Cronômetro parado</source>
        <translation>Timer stopped</translation>
    </message>
    <message>
        <source>Tempo esgotado</source>
        <translation>Time is up</translation>
    </message>
    <message>
        <source>Cronômetro pausado em %@</source>
        <translation>Timer paused at %@</translation>
    </message>
    <message>
        <source>Passaram %@</source>
        <translation>%@ elapsed</translation>
    </message>
    <message>
        <source>Faltam %@</source>
        <translation>%@ left</translation>
    </message>
    <message>
        <source>Sair do Tarvelo</source>
        <translation>Quit Tarvelo</translation>
    </message>
    <message>
        <source>Tarvelo: ligado</source>
        <translation>Tarvelo: on</translation>
    </message>
    <message>
        <source>Tarvelo: desligado</source>
        <translation>Tarvelo: off</translation>
    </message>
    <message>
        <source>Desfazer</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Apagar tudo</source>
        <translation>Erase all</translation>
    </message>
    <message>
        <source>Sair do desenho</source>
        <translation>Leave drawing</translation>
    </message>
</context>
</TS>
