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
        <source>Nenhum compositor de janelas está rodando, por isso o disco e o holofote aparecem só em contorno. Inicie um (o picom, por exemplo) para vê-los translúcidos.</source>
        <translation>No compositing manager is running, so the disc and the spotlight are drawn as outlines. Start one (picom, for example) to see them translucent.</translation>
    </message>
    <message>
        <source>Este desktop não diz a nenhum programa onde está o ponteiro, por isso o destaque não o acompanha aqui. Desenho, cronômetro e menu funcionam; ligue os atalhos do próprio desktop a tarvelo --alternar, tarvelo --desenhar e os outros comandos.</source>
        <translation>This desktop tells no program where the pointer is, so the highlight cannot follow it here. Drawing, the timer and the menu work; bind the desktop's own shortcuts to tarvelo --alternar, tarvelo --desenhar and the other commands.</translation>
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
        <source>Salvar a tela</source>
        <translation>Save the screen</translation>
    </message>
    <message>
        <source>Copiar a tela</source>
        <translation>Copy the screen</translation>
    </message>
    <message>
        <source>Salvo como %@</source>
        <translation>Saved as %@</translation>
    </message>
    <message>
        <source>Não foi possível salvar em %@</source>
        <translation>Could not save in %@</translation>
    </message>
    <message>
        <source>Copiado para a área de transferência</source>
        <translation>Copied to the clipboard</translation>
    </message>
    <message>
        <source>Sair do desenho</source>
        <translation>Leave drawing</translation>
    </message>
    <message>
        <source>Bem-vindo ao Tarvelo</source>
        <translation>Welcome to Tarvelo</translation>
    </message>
    <message>
        <source>MZ-40 · CLARANTO PARA APRESENTAÇÕES</source>
        <translation>MZ-40 · HIGHLIGHT FOR PRESENTATIONS</translation>
    </message>
    <message>
        <source>Claranto o cursor, risque na tela e controle o tempo.</source>
        <translation>Highlight the cursor, draw on the screen and keep time.</translation>
    </message>
    <message>
        <source>Ligue o claranto do cursor: anel, disco ou holofote.</source>
        <translation>Switch on the cursor highlight: ring, disc or spotlight.</translation>
    </message>
    <message>
        <source>Risque na tela com caneta, seta e texto.</source>
        <translation>Draw on the screen with pen, arrow and text.</translation>
    </message>
    <message>
        <source>Inicie e pause o cronômetro da apresentação.</source>
        <translation>Start and pause the presentation timer.</translation>
    </message>
    <message>
        <source>Clique no ícone para ligar; o clique direito abre o menu.</source>
        <translation>Click the icon to switch on; a right click opens the menu.</translation>
    </message>
    <message>
        <source>Versão %@ (%@)</source>
        <translation>Version %@ (%@)</translation>
    </message>
    <message>
        <source>Começar</source>
        <translation>Get Started</translation>
    </message>
    <message>
        <source>Abrir ao iniciar a sessão</source>
        <translation>Open at Login</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Automático (segue o sistema)</source>
        <translation>Automatic (follows the system)</translation>
    </message>
    <message>
        <source>Sobre</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Sobre o Tarvelo</source>
        <translation>About Tarvelo</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Para trocar o idioma, o Tarvelo vai abrir de novo.</source>
        <translation>To switch the language, Tarvelo will reopen.</translation>
    </message>
    <message>
        <source>O claranto some até você ligar de novo.</source>
        <translation>The highlight goes away until you switch it on again.</translation>
    </message>
    <message>
        <source>O desenho na tela se perde.</source>
        <translation>The drawing on the screen is lost.</translation>
    </message>
    <message>
        <source>As teclas deixam de aparecer até você ligar de novo.</source>
        <translation>Your keys stop showing until you switch them on again.</translation>
    </message>
    <message>
        <source>O cronômetro continua de onde está.</source>
        <translation>The timer carries on from where it is.</translation>
    </message>
    <message>
        <source>O Tarvelo não conseguiu abrir de novo e continua aberto como estava.</source>
        <translation>Tarvelo could not open again and keeps running as it was.</translation>
    </message>
    <message>
        <source>Não foi possível ler as preferências, por isso valem as de fábrica. O arquivo foi guardado em %@.</source>
        <translation>Your preferences could not be read, so the defaults apply. The file was kept at %@.</translation>
    </message>
    <message>
        <source>O Tarvelo não consegue ler o teclado deste servidor X.</source>
        <translation>Tarvelo cannot read the keyboard of this X server.</translation>
    </message>
    <message>
        <source>O Tarvelo não consegue ler o teclado: falta ao servidor X a extensão %@.</source>
        <translation>Tarvelo cannot read the keyboard: the X server lacks the %@ extension.</translation>
    </message>
    <message>
        <source>Trocar idioma</source>
        <translation>Switch Language</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pronto</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Arraste para onde quiser</source>
        <translation>Drag it wherever you like</translation>
    </message>
    <message>
        <source>Para mostrar as teclas, o Tarvelo precisa da permissão de Monitoramento de Entrada.</source>
        <translation>To show your keys, Tarvelo needs the Input Monitoring permission.</translation>
    </message>
    <message>
        <source>Abrir Ajustes</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Agora não</source>
        <translation>Not Now</translation>
    </message>
    <message>
        <source>Falta só reabrir o Tarvelo.</source>
        <translation>Tarvelo just needs to be reopened.</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <source>Procurar atualizações…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>O Tarvelo procura versões novas com um verificador próprio (GPL-3.0 ou posterior, como todo o programa): ele só avisa, nunca baixa nem instala nada.</source>
        <translation>Tarvelo looks for new versions with its own checker (GPL-3.0-or-later, like the whole program): it only tells you, it never downloads or installs anything.</translation>
    </message>
    <message>
        <source>Não há onde procurar atualizações.</source>
        <translation>There is nowhere to check for updates.</translation>
    </message>
    <message>
        <source>Esta cópia do Tarvelo foi feita sem endereço de atualizações. Versões novas aparecem no gerenciador de pacotes do seu sistema ou na página do Tarvelo.</source>
        <translation>This copy of Tarvelo was built without an update address. New versions show up in your system's package manager or on Tarvelo's page.</translation>
    </message>
    <message>
        <source>O Tarvelo %@ está disponível.</source>
        <translation>Tarvelo %@ is available.</translation>
    </message>
    <message>
        <source>Você tem a versão %@.</source>
        <translation>You have version %@.</translation>
    </message>
    <message>
        <source>Abrir a página</source>
        <translation>Open the Page</translation>
    </message>
    <message>
        <source>O Tarvelo está atualizado.</source>
        <translation>Tarvelo is up to date.</translation>
    </message>
    <message>
        <source>A versão %@ é a mais recente.</source>
        <translation>Version %@ is the newest.</translation>
    </message>
    <message>
        <source>Não deu para procurar atualizações.</source>
        <translation>Couldn't check for updates.</translation>
    </message>
    <message>
        <source>O endereço de atualizações não é seguro: só endereços https são aceitos.</source>
        <translation>The update address is not secure: only https addresses are accepted.</translation>
    </message>
    <message>
        <source>Não deu para falar com o servidor de atualizações: %@</source>
        <translation>Couldn't reach the update server: %@</translation>
    </message>
    <message>
        <source>O servidor de atualizações respondeu com o erro %lld.</source>
        <translation>The update server answered with error %lld.</translation>
    </message>
    <message>
        <source>A lista de versões é grande demais; nada foi lido.</source>
        <translation>The list of versions is too large; nothing was read.</translation>
    </message>
    <message>
        <source>O servidor de atualizações demorou demais para responder.</source>
        <translation>The update server took too long to answer.</translation>
    </message>
    <message>
        <source>O endereço de atualizações mandou para outro lugar, e o Tarvelo só lê o endereço que conhece.</source>
        <translation>The update address sent Tarvelo somewhere else, and Tarvelo only reads the address it knows.</translation>
    </message>
    <message>
        <source>A lista de versões veio com defeito.</source>
        <translation>The list of versions is malformed.</translation>
    </message>
    <message>
        <source>Relatar um problema…</source>
        <translation>Report a Problem…</translation>
    </message>
    <message>
        <source>Claranto do cursor</source>
        <translation>Cursor highlight</translation>
    </message>
    <message>
        <source>Também liga e desliga com um clique no ícone ou %@.</source>
        <translation>Also switches on and off with a click on the icon or %@.</translation>
    </message>
    <message>
        <source>Desenhar na tela</source>
        <translation>Draw on Screen</translation>
    </message>
    <message>
        <source>Ampliar a tela</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Cronômetro</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Mostrar teclas</source>
        <translation>Show Keystrokes</translation>
    </message>
    <message>
        <source>Pausa rápida (esconde tudo)</source>
        <translation>Quick Pause (Hides Everything)</translation>
    </message>
    <message>
        <source>Pausa rápida ligada</source>
        <translation>Quick pause on</translation>
    </message>
    <message>
        <source>Campo de senha em uso: as teclas não aparecem agora.</source>
        <translation>Password field in use: keystrokes are not shown right now.</translation>
    </message>
    <message>
        <source>No Wayland, só aparecem as teclas digitadas em janelas X11.</source>
        <translation>On Wayland, only keys typed into X11 windows show.</translation>
    </message>
    <message>
        <source>Sem barramento de acessibilidade: o que você digita não aparece.</source>
        <translation>No accessibility bus: what you type is not shown.</translation>
    </message>
    <message>
        <source>O Tarvelo não alcança o barramento de acessibilidade, por isso não reconhece campos de senha. Até alcançá-lo, só atalhos e teclas especiais aparecem, nunca o que você digita.</source>
        <translation>Tarvelo cannot reach the accessibility bus, so it cannot recognise password fields. Until it can, only shortcuts and special keys are shown, never what you type.</translation>
    </message>
    <message>
        <source>O Pelunna também está aberto: as teclas podem aparecer duas vezes.</source>
        <translation>Pelunna is open too: keystrokes may show twice.</translation>
    </message>
    <message>
        <source>Claranto:</source>
        <translation>Highlight:</translation>
    </message>
    <message>
        <source>Tamanho:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Cor:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Mostrar cliques</source>
        <translation>Show Clicks</translation>
    </message>
    <message>
        <source>Esconder quando o cursor para</source>
        <translation>Hide When the Cursor Stops</translation>
    </message>
    <message>
        <source>Teclas:</source>
        <translation>Keystrokes:</translation>
    </message>
    <message>
        <source>Só atalhos</source>
        <translation>Shortcuts Only</translation>
    </message>
    <message>
        <source>Tudo que digitar</source>
        <translation>Everything You Type</translation>
    </message>
    <message>
        <source>Ajustar posição das teclas…</source>
        <translation>Adjust Keystroke Position…</translation>
    </message>
    <message>
        <source>Desenho:</source>
        <translation>Drawing:</translation>
    </message>
    <message>
        <source>Apagar sozinho depois de 3 s</source>
        <translation>Erase by Itself After 3 s</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Parar e esconder</source>
        <translation>Stop and Hide</translation>
    </message>
    <message>
        <source>Contagem regressiva</source>
        <translation>Count Down</translation>
    </message>
    <message>
        <source>Contar para cima (sem fim)</source>
        <translation>Count Up (No End)</translation>
    </message>
    <message>
        <source>Mostrar na tela</source>
        <translation>Show on Screen</translation>
    </message>
    <message>
        <source>Extensão do Tarvelo para o GNOME</source>
        <translation>Tarvelo's GNOME extension</translation>
    </message>
    <message>
        <source>No GNOME em Wayland, o Tarvelo só vê o ponteiro e recebe os atalhos sobre as próprias janelas até a extensão dele estar ativa. 1. Se o Tarvelo não veio de um pacote, rode “tarvelo --instalar-extensao”. 2. Saia da sessão e entre de novo: o GNOME só lê extensões novas ao entrar. 3. Ative “Tarvelo” no app Extensões ou com “gnome-extensions enable tarvelo@sorvanta.com”. 4. Abra o Tarvelo de novo.</source>
        <translation>On GNOME's Wayland session, Tarvelo sees the pointer and gets its hotkeys only over its own windows until its extension is enabled. 1. If Tarvelo did not come from a package, run “tarvelo --instalar-extensao”. 2. Log out and log in again: GNOME reads new extensions only at login. 3. Enable “Tarvelo” in the Extensions app or with “gnome-extensions enable tarvelo@sorvanta.com”. 4. Start Tarvelo again.</translation>
    </message>
    <message>
        <source>Ativar a extensão do GNOME…</source>
        <translation>Enable the GNOME Extension…</translation>
    </message>
</context>
</TS>
