// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The status menu's rows as a function of the live state: order, titles, check marks,
// enabled flags, indentation, hotkeys and what each row does.
#include "app/menu/alvo.h"
#include "app/menu/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::Menu {
namespace {

// Checks the rows that linhas builds from a Retrato, and the timer submenu that itemCronometro
// builds, by flattening them to text and comparing the lists. resumo turns one Linha into a line,
// resumos does so for a list, and achar picks a row by its title where its action or object
// matters. Tests of the whole menu usually start from completo(), change a few fields of that
// snapshot and build the rows again, so no state passes from one test to the next. The timer tests
// compose their expected lists with minutos and juntar and count from T0, so the real clock plays
// no part. The last test covers the parsing of decimal arguments.
constexpr Instante T0{1'700'000'000.0};

// One readable line per row: the kind, the title and only the attributes the row has.
std::string resumo(const Linha& l) {
    std::ostringstream os;
    switch (l.tipo) {
    // Separators and the services row return early: a title, mark or hotkey set on one of them
    // never reaches the summary, so these tests would not notice it.
    case Linha::Tipo::separador: return "---";
    case Linha::Tipo::servicos: return "[services]";
    case Linha::Tipo::topo: os << "[header] "; break;
    case Linha::Tipo::submenu: os << "> "; break;
    case Linha::Tipo::sairOculto: os << "[hidden] "; break;
    case Linha::Tipo::item: break;
    }
    // The indent comes after the kind's prefix and is two spaces per level, so a row with recuo 1
    // reads "  Só atalhos [x]".
    os << std::string(std::size_t(l.recuo) * 2, ' ') << l.titulo;
    // The mark has three states: an empty optional prints nothing, false prints an empty box and
    // true a ticked one. A row that cannot be checked thus differs from one that is merely off.
    if (l.marca) os << (*l.marca ? " [x]" : " [ ]");
    if (!l.habilitado) os << " (disabled)";
    if (l.tecla) os << " ^" << *l.tecla;
    return os.str();
}

// Gives one line per row in the same order, so an index into the summaries is also the index of
// the row in the list from linhas.
std::vector<std::string> resumos(const std::vector<Linha>& ls) {
    std::vector<std::string> r;
    for (const Linha& l : ls) r.push_back(resumo(l));
    return r;
}

// Matches the bare title, without indent or mark, and returns the first hit. The reference points
// into ls, so the list must be a named variable that outlives it, not a temporary. A missing title
// records a failure but does not stop the test.
const Linha& achar(const std::vector<Linha>& ls, std::string_view titulo) {
    for (const Linha& l : ls)
        if (l.titulo == titulo) return l;
    ADD_FAILURE() << "no row " << titulo;
    // Static because a reference to it is returned: the caller goes on to read fields of this
    // empty row after the failure has been recorded.
    static const Linha nenhuma;
    return nenhuma;
}

// A snapshot with the optional parts filled in. Without teclas and cronometro the menu leaves
// their rows out and later positions shift, so tests that index rows by number depend on both
// being set here.
Retrato completo() {
    Retrato r;
    r.atalhoDoClaranto = "Ctrl+Alt+Super+L";
    r.teclas = Retrato::Teclas{};
    r.cronometro = Retrato::Relogio{Cronometro{}, T0};
    return r;
}

TEST(MenuLinhas, EveryRowInOrderWithTheDefaultSettings) {
    const PacoteSemTraducao pacote;
    const std::vector<Linha> ls = linhas(completo(), pacote);
    // Other tests reuse positions from this list: 5 is the pause row, 6 the separator after it,
    // and 7, 8 and 9 the style, size and colour submenus. A row added above them means changing
    // those indexes too.
    EXPECT_EQ(resumos(ls), (std::vector<std::string>{
                               "[header] Tarvelo [ ]",
                               "---",
                               "Desenhar na tela [ ] ^r",
                               "> Cronômetro",
                               "Mostrar teclas [ ] ^y",
                               "Pausa rápida (esconde tudo) [ ] ^h",
                               "---",
                               "> Claranto: Anel",
                               "> Tamanho: Médio",
                               "> Cor: Amarelo",
                               "---",
                               "Mostrar cliques [x]",
                               "Esconder quando o cursor para [ ]",
                               "---",
                               "Teclas: (disabled)",
                               "  Só atalhos [x]",
                               "  Tudo que digitar [ ]",
                               "  Ajustar posição das teclas…",
                               "---",
                               "Desenho: (disabled)",
                               "  Apagar sozinho depois de 3 s [x]",
                               "---",
                               "Abrir ao iniciar a sessão [ ]",
                               "[services]",
                               "[hidden] Sair do Tarvelo ^q",
                           }));
    // Actions of the first six rows, by position. The separator and the timer's submenu heading
    // carry nenhuma, as neither does anything when chosen.
    const std::vector<Acao> acoes{Acao::alternar,       Acao::nenhuma,         Acao::desenhar,
                                  Acao::nenhuma,        Acao::alternarTeclas,  Acao::pausaRapida};
    for (std::size_t i = 0; i < acoes.size(); ++i) EXPECT_EQ(ls[i].acao, acoes[i]) << resumo(ls[i]);
    EXPECT_EQ(achar(ls, "Só atalhos").objeto, "atalhos");
    EXPECT_EQ(achar(ls, "Tudo que digitar").objeto, "tudo");
    EXPECT_EQ(achar(ls, "Ajustar posição das teclas…").acao, Acao::ajustarTeclas);
    EXPECT_EQ(achar(ls, "Apagar sozinho depois de 3 s").acao, Acao::alternarApagarSozinho);
    EXPECT_EQ(achar(ls, "Mostrar cliques").acao, Acao::alternarCliques);
    EXPECT_EQ(achar(ls, "Esconder quando o cursor para").acao, Acao::alternarSumir);
    EXPECT_EQ(achar(ls, "Abrir ao iniciar a sessão").acao, Acao::alternarAbrirAoIniciar);
    // The hidden quit row has to be the last one, since it is found here by its position.
    EXPECT_EQ(ls.back().acao, Acao::sair);
}

// Each mark and submenu title expected here is the opposite of, or differs from, the one in the
// default list above, so a row that ignored its field in the snapshot would fail.
TEST(MenuLinhas, TheStateOfTheMomentShowsInChecksAndTitles) {
    const PacoteSemTraducao pacote;
    Retrato r = completo();
    r.ligado = true;
    r.pausa = true;
    r.desenhando = true;
    r.teclas->ligado = true;
    r.prefs.estilo = Estilo::holofote;
    r.prefs.tamanho = Tamanho::grande;
    r.prefs.cor = CorClaranto::rosa;
    r.prefs.mostrarCliques = false;
    r.prefs.sumirParado = true;
    r.prefs.modoTeclas = Modo::tudo;
    r.prefs.apagarSozinho = false;
    r.abrirAoIniciar = true;
    const std::vector<Linha> ls = linhas(r, pacote);

    const Linha& topo = ls.front();
    EXPECT_EQ(topo.marca, true);
    // Both ligado and pausa are set, and the highlight's own state wins over the pause text.
    EXPECT_EQ(topo.detalhe, "Ligado — holofote");
    EXPECT_EQ(topo.rotulo, "Claranto do cursor");
    // The end of the tip is the text of atalhoDoClaranto, which completo() set, and not a fixed
    // string.
    EXPECT_EQ(topo.dica, "Também liga e desliga com um clique no ícone ou Ctrl+Alt+Super+L.");
    for (const auto& [titulo, marcado] : std::vector<std::pair<std::string, bool>>{
             {"Desenhar na tela", true},
             {"Mostrar teclas", true},
             {"Pausa rápida (esconde tudo)", true},
             {"Mostrar cliques", false},
             {"Esconder quando o cursor para", true},
             {"Só atalhos", false},
             {"Tudo que digitar", true},
             {"Apagar sozinho depois de 3 s", false},
             {"Abrir ao iniciar a sessão", true},
         }) {
        // The mark is an optional, so comparing it with false fails for a row that has no mark at
        // all: an unchecked row must say so explicitly.
        EXPECT_EQ(achar(ls, titulo).marca, marcado) << titulo;
    }
    EXPECT_EQ(ls[7].titulo, "Claranto: Holofote");
    EXPECT_EQ(ls[8].titulo, "Tamanho: Grande");
    EXPECT_EQ(ls[9].titulo, "Cor: Rosa");
}

// The detail is settled in order: highlight on gives its style, otherwise a pause gives the pause
// text, otherwise it reads as off. The three steps below take one branch each.
TEST(MenuLinhas, DuringAQuickPauseTheHeaderSaysThePauseHidTheHighlight) {
    const PacoteSemTraducao pacote;
    Retrato r = completo();
    r.pausa = true;
    EXPECT_EQ(linhas(r, pacote).front().detalhe, "Pausa rápida ligada");
    EXPECT_EQ(linhas(r, pacote).front().marca, false);
    // Switched back on by hand during the pause: the header tells the highlight's state again.
    r.ligado = true;
    EXPECT_EQ(linhas(r, pacote).front().detalhe, "Ligado — anel no cursor");
    r.ligado = false;
    r.pausa = false;
    EXPECT_EQ(linhas(r, pacote).front().detalhe, "Desligado");
}

TEST(MenuLinhas, ChoiceSubmenusListEveryValueWithOnlyTheCurrentOneChecked) {
    const PacoteSemTraducao pacote;
    Retrato r = completo();
    r.prefs.tamanho = Tamanho::pequeno;
    r.prefs.cor = CorClaranto::verde;
    const std::vector<Linha> ls = linhas(r, pacote);

    // linha is an index into the top-level rows. objetos and titulos run in parallel and need the
    // same length, because one loop index reads both. marcado is compared with a row's object, not
    // with its title.
    struct Caso {
        std::size_t linha;
        Acao acao;
        std::vector<std::string> objetos;
        std::vector<std::string> titulos;
        std::string marcado;
    };
    const std::vector<Caso> casos{
        {7, Acao::mudarEstilo, {"anel", "disco", "holofote"}, {"Anel", "Disco", "Holofote"}, "anel"},
        {8, Acao::mudarTamanho, {"pequeno", "medio", "grande"}, {"Pequeno", "Médio", "Grande"}, "pequeno"},
        {9,
         Acao::mudarCor,
         {"amarelo", "vermelho", "azul", "verde", "rosa"},
         {"Amarelo", "Vermelho", "Azul", "Verde", "Rosa"},
         "verde"},
    };
    for (const Caso& c : casos) {
        const Linha& sub = ls[c.linha];
        SCOPED_TRACE(sub.titulo);
        ASSERT_EQ(sub.tipo, Linha::Tipo::submenu);
        // Fatal on purpose: the loop below indexes filhas by the expected count and would read
        // past the end of a shorter list.
        ASSERT_EQ(sub.filhas.size(), c.objetos.size());
        for (std::size_t i = 0; i < c.objetos.size(); ++i) {
            const Linha& f = sub.filhas[i];
            EXPECT_EQ(f.objeto, c.objetos[i]);
            EXPECT_EQ(f.titulo, c.titulos[i]);
            EXPECT_EQ(f.acao, c.acao);
            // Checks two things at once: the current value is ticked, and each other one carries
            // an explicit false instead of no mark.
            EXPECT_EQ(f.marca, f.objeto == c.marcado) << f.objeto;
            EXPECT_EQ(f.recuo, 0);
            EXPECT_FALSE(f.tecla);
            // Only the colours carry a dot of their own colour.
            EXPECT_EQ(f.bolinha.has_value(), c.acao == Acao::mudarCor);
            if (f.bolinha) {
                // Ties the dot to its own row: the row whose object is "verde" must have the green
                // dot, not that of the current choice.
                EXPECT_EQ(rawValue(*f.bolinha), f.objeto);
            }
        }
    }
    // The colour submenu's heading shows the dot of the current colour, while the style heading
    // has none.
    EXPECT_EQ(ls[9].bolinha, CorClaranto::verde);
    EXPECT_FALSE(ls[7].bolinha);
}

TEST(MenuLinhas, SubmenuHeadingsAreLookedUpApartFromTheValueName) {
    // Has no entry for "Tamanho:" or "Médio", so the size row shows what happens to text the table
    // lacks: it stays as written in the source. "Claranto:" and "Holofote" are separate keys,
    // joined with a space after the lookup.
    const PacoteTabela ingles{{"Claranto:", "Highlight:"}, {"Holofote", "Spotlight"},
                              {"Cor:", "Colour:"},        {"Azul", "Blue"}};
    Retrato r = completo();
    r.prefs.estilo = Estilo::holofote;
    r.prefs.cor = CorClaranto::azul;
    const std::vector<Linha> ls = linhas(r, ingles);
    EXPECT_EQ(ls[7].titulo, "Highlight: Spotlight");
    EXPECT_EQ(ls[8].titulo, "Tamanho: Médio");
    EXPECT_EQ(ls[9].titulo, "Colour: Blue");
}

// The three flags are passed to Retrato::Teclas in this order. depoisDaPausa lists the information
// lines expected between the pause row and the next separator, and is empty when there should be
// none.
struct CasoTeclas {
    const char* nome;
    bool ligado;
    bool senha;
    bool irmao;
    std::vector<std::string> depoisDaPausa;
};

TEST(MenuLinhas, KeystrokeInformationLinesOnlyWhileTheDisplayIsOn) {
    const std::string senha = "Campo de senha em uso: as teclas não aparecem agora. (disabled)";
    const std::string irmao = "O Pelunna também está aberto: as teclas podem aparecer duas vezes. (disabled)";
    const std::vector<CasoTeclas> casos{
        {"off, with a password field and the sibling running", false, true, true, {}},
        {"on, nothing in the way", true, false, false, {}},
        {"on, both: the password line first", true, true, true, {senha, irmao}},
        {"on, only the sibling", true, false, true, {irmao}},
        {"on, only a password field", true, true, false, {senha}},
    };
    const PacoteSemTraducao pacote;
    for (const CasoTeclas& c : casos) {
        SCOPED_TRACE(c.nome);
        Retrato r = completo();
        r.teclas = Retrato::Teclas{c.ligado, c.senha, c.irmao};
        const std::vector<std::string> ls = resumos(linhas(r, pacote));
        // Cuts from the rows actually built as many as the case expects, starting at 6, just after
        // the pause row. With two notes these are rows 6 and 7.
        std::vector<std::string> esperado(ls.begin() + 6, ls.begin() + 6 + std::ptrdiff_t(c.depoisDaPausa.size()));
        EXPECT_EQ(ls[5], std::string("Pausa rápida (esconde tudo) [ ] ^h"));
        EXPECT_EQ(esperado, c.depoisDaPausa);
        // The separator must follow at once, which rules out an extra line the slice would not
        // reach. With two notes it sits at 8, with none at 6.
        EXPECT_EQ(ls[6 + c.depoisDaPausa.size()], "---");
    }
}

TEST(MenuLinhas, OnWaylandTheKeystrokeRowsSayOnlyKeysTypedIntoXWindowsShow) {
    const std::string linha = "  No Wayland, só aparecem as teclas digitadas em janelas X11. (disabled)";
    const PacoteSemTraducao pacote;
    for (const bool ligado : {true, false}) {
        SCOPED_TRACE(ligado ? "on" : "off");
        Retrato r = completo();
        // The fifth flag is soJanelasX, cleared again below. The note is expected with the display
        // on and off alike, unlike the password and sibling lines.
        r.teclas = Retrato::Teclas{ligado, false, false, false, true};
        const std::vector<std::string> ls = resumos(linhas(r, pacote));
        const auto tudo = std::find(ls.begin(), ls.end(), "  Tudo que digitar [ ]");
        // Fatal, because the next line dereferences the position after the one found.
        ASSERT_NE(tudo, ls.end());
        EXPECT_EQ(*(tudo + 1), linha);
        // Only this flag changes, so the note's disappearance can have no other cause.
        r.teclas->soJanelasX = false;
        const std::vector<std::string> x11 = resumos(linhas(r, pacote));
        EXPECT_EQ(std::count(x11.begin(), x11.end(), linha), 0) << "an X11 session gets every key";
    }
}

TEST(MenuLinhas, TheKeystrokeRowsSayWhenNothingTypedCanShowForWantOfAnAccessibilityBus) {
    const std::string linha = "  Sem barramento de acessibilidade: o que você digita não aparece. (disabled)";
    const PacoteSemTraducao pacote;
    struct Caso {
        const char* nome;
        bool ligado;
        bool semCampos;
        bool mostra;
    };
    // In the last case the bus is marked as missing while the display is off, and still no note is
    // expected: the flag counts only while keystrokes are being shown.
    for (const Caso& c : {Caso{"on, without the bus", true, true, true}, Caso{"on, with the bus", true, false, false},
                          Caso{"off: not known", false, true, false}}) {
        SCOPED_TRACE(c.nome);
        Retrato r = completo();
        r.teclas = Retrato::Teclas{c.ligado, false, false, c.semCampos};
        const std::vector<std::string> ls = resumos(linhas(r, pacote));
        const auto tudo = std::find(ls.begin(), ls.end(), "  Tudo que digitar [ ]");
        ASSERT_NE(tudo, ls.end());
        // The position shows that the note follows its option directly; the count below shows it
        // appears nowhere else when it should be absent.
        EXPECT_EQ(*(tudo + 1) == linha, c.mostra);
        EXPECT_EQ(std::count(ls.begin(), ls.end(), linha), c.mostra ? 1 : 0);
    }
}

TEST(MenuLinhas, TheGnomeExtensionRowShowsOnlyWhileTheExtensionIsMissing) {
    const PacoteSemTraducao pacote;
    Retrato r = completo();
    const std::vector<Linha> sem = linhas(r, pacote);
    EXPECT_EQ(std::count_if(sem.begin(), sem.end(), [](const Linha& l) { return l.acao == Acao::ajudaDaExtensaoGnome; }),
              0);
    r.extensaoGnomeEmFalta = true;
    const std::vector<Linha> com = linhas(r, pacote);
    // Exactly one row more, so the extension's row brings no separator or heading with it.
    ASSERT_EQ(com.size(), sem.size() + 1);
    const auto linha = std::find_if(com.begin(), com.end(), [](const Linha& l) { return l.acao == Acao::ajudaDaExtensaoGnome; });
    ASSERT_NE(linha, com.end());
    EXPECT_EQ(linha->titulo, "Ativar a extensão do GNOME…");
    EXPECT_TRUE(linha->habilitado);
    // Its place is right before the row for opening at login.
    EXPECT_EQ((linha + 1)->acao, Acao::alternarAbrirAoIniciar);
}

// Starts from a bare Retrato instead of completo(), so teclas and cronometro are empty.
TEST(MenuLinhas, WithoutKeystrokeDisplayOrTimerTheirRowsAreAbsent) {
    const PacoteSemTraducao pacote;
    Retrato r;
    r.atalhoDoClaranto = "x";
    const std::vector<std::string> ls = resumos(linhas(r, pacote));
    // With two rows gone, the separator after the pause row moves up from index 6 to 4.
    EXPECT_EQ(std::vector<std::string>(ls.begin(), ls.begin() + 5),
              (std::vector<std::string>{"[header] Tarvelo [ ]", "---", "Desenhar na tela [ ] ^r",
                                        "Pausa rápida (esconde tudo) [ ] ^h", "---"}));
    for (const std::string& l : ls) {
        // The search is case-sensitive and catches the "Teclas:" heading. The lower-case "Mostrar
        // teclas" row is ruled out by the comparison of the first five rows above.
        EXPECT_EQ(l.find("Teclas"), std::string::npos) << l;
        EXPECT_EQ(l.find("Cronômetro"), std::string::npos) << l;
    }
    // The drawing heading directly follows the highlight's toggles.
    const auto desenho = std::find(ls.begin(), ls.end(), "Desenho: (disabled)");
    ASSERT_NE(desenho, ls.end());
    // Steps back over the separator before the heading. Had the keystroke section left anything
    // behind, another row would be found here.
    EXPECT_EQ(*(desenho - 2), "Esconder quando o cursor para [ ]");
}

// --- the timer's submenu ---------------------------------------------------------------------

std::vector<std::string> submenuDoCronometro(const Cronometro& c, Instante agora, std::int64_t minutos = 10,
                                             bool naTela = true) {
    Preferencias p;
    p.minutosCronometro = minutos;
    p.cronometroNaTela = naTela;
    const Linha l = itemCronometro(c, agora, p, PacoteSemTraducao{});
    EXPECT_EQ(l.tipo, Linha::Tipo::submenu);
    EXPECT_EQ(l.titulo, "Cronômetro");
    return resumos(l.filhas);
}

// Builds the expected minute rows from the ready durations. comTecla names the row with the hotkey
// and marcado the ticked one; -1 matches no duration, so it means none. minutos(15, -1) gives "
// 15 minutos [ ] ^t" among rows without a key.
std::vector<std::string> minutos(std::int64_t comTecla, std::int64_t marcado) {
    std::vector<std::string> r;
    for (const std::int64_t m : Cronometro::duracoesProntas) {
        std::string s = "  " + (m == 1 ? std::string("1 minuto") : std::to_string(m) + " minutos");
        s += m == marcado ? " [x]" : " [ ]";
        if (m == comTecla) s += " ^t";
        r.push_back(s);
    }
    return r;
}

std::vector<std::string> juntar(std::vector<std::vector<std::string>> partes) {
    std::vector<std::string> r;
    for (auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

TEST(MenuCronometro, StoppedTimerOffersTheCountDownsWithTheStoredOneOnTheHotkey) {
    // The stored 15 gets the hotkey but no tick, because a tick stands for a count that has been
    // started.
    EXPECT_EQ(submenuDoCronometro(Cronometro{}, T0, 15, false),
              juntar({{"Cronômetro parado (disabled)", "---", "Contagem regressiva (disabled)"},
                      minutos(15, -1),
                      {"  Contar para cima (sem fim) [ ]", "---", "Mostrar na tela [ ]"}}));
    // A stored count that is not one of the presets puts the hotkey on no row.
    EXPECT_EQ(submenuDoCronometro(Cronometro{}, T0, 7),
              juntar({{"Cronômetro parado (disabled)", "---", "Contagem regressiva (disabled)"},
                      minutos(-1, -1),
                      {"  Contar para cima (sem fim) [ ]", "---", "Mostrar na tela [x]"}}));
}

TEST(MenuCronometro, ActiveTimerPutsPauseAndStopFirst) {
    Cronometro quinze;
    quinze.iniciar(ModoCronometro::regressivo, 15, T0);
    // Copied before the pause, so quinze goes on running while pausado stops after one minute.
    Cronometro pausado = quinze;
    pausado.pausarOuContinuar(T0 + 60);
    Cronometro esgotado;
    esgotado.iniciar(ModoCronometro::regressivo, 1, T0);
    Cronometro progressivo;
    progressivo.iniciar(ModoCronometro::progressivo, 10, T0);

    // cabeca holds the state line and the pause row, marcado the ticked duration or -1, and subir
    // the box of the count-up row.
    struct Caso {
        const char* nome;
        Cronometro c;
        Instante agora;
        std::vector<std::string> cabeca;
        std::int64_t marcado;
        const char* subir;
    };
    const std::vector<Caso> casos{
        {"running count-down of 15 minutes", quinze, T0 + 1, {"Faltam 14:59 (disabled)", "Pausar ^t"}, 15,
         "[ ]"},
        {"paused", pausado, T0 + 120, {"Cronômetro pausado em 14:00 (disabled)", "Continuar ^t"}, 15, "[ ]"},
        {"run out", esgotado, T0 + 61, {"Tempo esgotado (disabled)", "Pausar (disabled) ^t"}, 1, "[ ]"},
        {"count-up", progressivo, T0 + 65, {"Passaram 1:05 (disabled)", "Pausar ^t"}, -1, "[x]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto ls = submenuDoCronometro(c.c, c.agora, 10);
        EXPECT_EQ(ls, juntar({{c.cabeca[0], "---", c.cabeca[1], "Parar e esconder", "---",
                               "Contagem regressiva (disabled)"},
                              minutos(-1, c.marcado),
                              {std::string("  Contar para cima (sem fim) ") + c.subir, "---", "Mostrar na tela [x]"}}));
    }
}

TEST(MenuCronometro, MinuteRowsCarryTheirCountAndStartACountDown) {
    Preferencias p;
    const Linha l = itemCronometro(Cronometro{}, T0, p, PacoteSemTraducao{});
    std::vector<std::string> objetos;
    for (const Linha& f : l.filhas)
        if (f.acao == Acao::iniciarCronometro) objetos.push_back(f.objeto);
    // Written out on purpose, since minutos takes the durations from Cronometro itself and would
    // follow a change there without failing.
    EXPECT_EQ(objetos, (std::vector<std::string>{"1", "5", "10", "15", "20", "30", "45", "60"}));
    // The submenu ends with the count-up row, a separator and the on-screen toggle, so the
    // count-up row is third from the end.
    EXPECT_EQ(l.filhas[l.filhas.size() - 3].acao, Acao::iniciarProgressivo);
    EXPECT_EQ(l.filhas.back().acao, Acao::alternarCronometroNaTela);
}

// The whole text must be one number with at most one sign. Leading zeros are fine, but spaces,
// exponents and hexadecimal are refused. One above INT64_MAX gives nullopt instead of wrapping or
// stopping at the limit.
TEST(MenuAlvo, DecimalArgumentsParseStrictly) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> casos{
        {"15", 15},
        {"+5", 5},
        {"-3", -3},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [texto, valor] : casos) EXPECT_EQ(inteiroDecimal(texto), valor) << '"' << texto << '"';
}

}  // namespace
}  // namespace tarvelo::Menu
