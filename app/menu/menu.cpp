// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu/menu.h"

#include "app/gnome/extensao_do_gnome.h"
#include "app/textos_dos_servicos.h"
#include "core/menu_texto.h"

#include <type_traits>

namespace tarvelo::Menu {

namespace {

// Builds the tray menu as a tree of plain Linha values from a snapshot of the application's state;
// nothing here acts on the application. The small helpers each make one kind of row, and linhas
// strings them together from top to bottom, leaving out rows whose part of the snapshot is absent.
// A row carries its action and, where there is a choice, a text in objeto, which Alvo::executar
// later takes to do the work. Titles are translated as the rows are made, so a change of state or
// preferences shows only in a menu built afterwards.
Linha deTipo(Linha::Tipo tipo, std::string titulo = {}) {
    Linha l;
    l.tipo = tipo;
    l.titulo = std::move(titulo);
    return l;
}

Linha separador() { return deTipo(Linha::Tipo::separador); }

// The mark has three states: nullopt for a row that is not a switch, false for one that is off,
// true for one that is on.
Linha item(std::string titulo, Acao acao, std::optional<bool> marca = std::nullopt, int recuo = 0) {
    Linha l = deTipo(Linha::Tipo::item, std::move(titulo));
    l.acao = acao;
    l.marca = marca;
    l.recuo = recuo;
    return l;
}

// A disabled line: an information line or a heading.
Linha informacao(std::string titulo) {
    Linha l = deTipo(Linha::Tipo::item, std::move(titulo));
    l.habilitado = false;
    return l;
}

Linha submenu(std::string titulo, std::vector<Linha> filhas) {
    Linha l = deTipo(Linha::Tipo::submenu, std::move(titulo));
    l.filhas = std::move(filhas);
    return l;
}

// One row per case, the current one checked; the heading is looked up on its own and the
// value's name appended, never as one interpolated text.
template <typename E>
Linha escolha(const char* cabeca, E atual, Acao acao, const Pacote& pacote) {
    std::vector<Linha> filhas;
    for (const E caso : allCases<E>()) {
        Linha l = item(MenuTexto::nome(caso, pacote), acao, caso == atual);
        // The untranslated name travels with the row, because Alvo turns it back into the case
        // with deRawValue; the title varies with the language.
        l.objeto = std::string(rawValue(caso));
        // Has to be if constexpr: for the other enums the assignment would not fit the type of
        // bolinha and must not be compiled.
        if constexpr (std::is_same_v<E, CorClaranto>) l.bolinha = caso;
        filhas.push_back(std::move(l));
    }
    return submenu(pacote.traduzir(cabeca) + " " + MenuTexto::nome(atual, pacote), std::move(filhas));
}

}  // namespace

// Writes a row as text, with children nested in braces by recursion and unset parts left out, as
// in: item "X" [x] indent 1 action 3. The fields detalhe, rotulo, dica and bolinha are not
// written, so rows that differ only there print alike.
std::ostream& operator<<(std::ostream& os, const Linha& l) {
    // Indexed by the enum's value: the names must keep the order of Linha::Tipo, and a new kind
    // needs its name here.
    static constexpr const char* tipos[] = {"topo", "item", "separador", "submenu", "servicos", "sairOculto"};
    os << tipos[static_cast<int>(l.tipo)] << " \"" << l.titulo << "\"";
    if (l.marca) os << (*l.marca ? " [x]" : " [ ]");
    if (!l.habilitado) os << " disabled";
    if (l.recuo != 0) os << " indent " << l.recuo;
    if (l.tecla) os << " key " << *l.tecla;
    if (!l.objeto.empty()) os << " object " << l.objeto;
    os << " action " << static_cast<int>(l.acao);
    if (!l.filhas.empty()) {
        os << " {";
        for (const Linha& f : l.filhas) os << " " << f << ";";
        os << " }";
    }
    return os;
}

Linha itemCronometro(const Cronometro& c, Instante agora, const Preferencias& prefs, const Pacote& pacote) {
    std::vector<Linha> f;
    f.push_back(informacao(MenuTexto::estadoCronometro(c, agora, pacote)));
    f.push_back(separador());
    if (c.ativo) {
        Linha pausar = item(pacote.traduzir(c.pausado() ? "Continuar" : "Pausar"), Acao::pausarCronometro);
        pausar.tecla = 't';
        // A countdown that has run out has nothing left to pause or continue; the row stays but is
        // disabled, while stopping remains possible.
        pausar.habilitado = !c.esgotado(agora);
        f.push_back(std::move(pausar));
        f.push_back(item(pacote.traduzir("Parar e esconder"), Acao::pararCronometro));
        f.push_back(separador());
    }
    f.push_back(informacao(pacote.traduzir("Contagem regressiva")));
    const bool regressivo = c.ativo && c.modo == ModoCronometro::regressivo;
    // Whole minutes, truncated toward zero.
    const auto minutosAtuais = static_cast<std::int64_t>(c.duracao / 60);
    // If the saved minutes match none of these lengths, no row gets the key while the timer is
    // stopped.
    for (const std::int64_t m : Cronometro::duracoesProntas) {
        // The test on regressivo keeps a count-up from checking a row here, since it too is
        // started with a number of minutes. A countdown of 330 seconds counts as 5 minutes.
        Linha l = item(MenuTexto::minutos(m, pacote), Acao::iniciarCronometro, regressivo && minutosAtuais == m, 1);
        // Plain decimal digits, which inteiroDecimal reads back when the row is chosen.
        l.objeto = std::to_string(m);
        // While it runs, the hotkey pauses it (the row above carries the key then).
        if (!c.ativo && m == prefs.minutosCronometro) l.tecla = 't';
        f.push_back(std::move(l));
    }
    f.push_back(item(pacote.traduzir("Contar para cima (sem fim)"), Acao::iniciarProgressivo,
                     c.ativo && c.modo == ModoCronometro::progressivo, 1));
    f.push_back(separador());
    f.push_back(item(pacote.traduzir("Mostrar na tela"), Acao::alternarCronometroNaTela, prefs.cronometroNaTela));
    return submenu(pacote.traduzir("Cronômetro"), std::move(f));
}

std::vector<Linha> linhas(const Retrato& r, const Pacote& pacote) {
    const Preferencias& p = r.prefs;
    std::vector<Linha> ls;

    Linha topo = deTipo(Linha::Tipo::topo, "Tarvelo");
    topo.acao = Acao::alternar;
    topo.marca = r.ligado;
    // The highlight is off because the pause hid it, not because the user switched it off.
    topo.detalhe = r.pausa && !r.ligado ? pacote.traduzir(pausaLigada) : MenuTexto::estado(r.ligado, p.estilo, pacote);
    topo.rotulo = pacote.traduzir("Claranto do cursor");
    topo.dica = localizado(pacote, "Também liga e desliga com um clique no ícone ou %@.", r.atalhoDoClaranto);
    ls.push_back(std::move(topo));
    ls.push_back(separador());

    Linha desenhar = item(pacote.traduzir("Desenhar na tela"), Acao::desenhar, r.desenhando);
    desenhar.tecla = 'r';
    ls.push_back(std::move(desenhar));
    // Tests whether there is a value, not whether it is true: a magnifier that is present but off
    // still gets its row, unchecked.
    if (r.ampliando) {
        Linha ampliar = item(pacote.traduzir("Ampliar a tela"), Acao::ampliar, *r.ampliando);
        ampliar.tecla = 'z';
        ls.push_back(std::move(ampliar));
    }
    if (r.cronometro) ls.push_back(itemCronometro(r.cronometro->cronometro, r.cronometro->agora, p, pacote));
    if (r.teclas) {
        Linha teclas = item(pacote.traduzir("Mostrar teclas"), Acao::alternarTeclas, r.teclas->ligado);
        teclas.tecla = 'y';
        ls.push_back(std::move(teclas));
    }
    Linha pausa = item(pacote.traduzir("Pausa rápida (esconde tudo)"), Acao::pausaRapida, r.pausa);
    pausa.tecla = 'h';
    ls.push_back(std::move(pausa));
    // These notices matter only while keys are being shown. The two tests are independent, so both
    // lines can appear together.
    if (r.teclas && r.teclas->ligado) {
        if (r.teclas->senhaEmUso)
            ls.push_back(informacao(pacote.traduzir("Campo de senha em uso: as teclas não aparecem agora.")));
        if (r.teclas->irmaoAberto)
            ls.push_back(
                informacao(pacote.traduzir("O Pelunna também está aberto: as teclas podem aparecer duas vezes.")));
    }
    ls.push_back(separador());

    ls.push_back(escolha("Claranto:", p.estilo, Acao::mudarEstilo, pacote));
    ls.push_back(escolha("Tamanho:", p.tamanho, Acao::mudarTamanho, pacote));
    Linha cor = escolha("Cor:", p.cor, Acao::mudarCor, pacote);
    // The choices got their dots in escolha; this one puts the current colour on the parent row.
    cor.bolinha = p.cor;
    ls.push_back(std::move(cor));
    ls.push_back(separador());

    ls.push_back(item(pacote.traduzir("Mostrar cliques"), Acao::alternarCliques, p.mostrarCliques));
    ls.push_back(item(pacote.traduzir("Esconder quando o cursor para"), Acao::alternarSumir, p.sumirParado));
    ls.push_back(separador());

    if (r.teclas) {
        ls.push_back(informacao(pacote.traduzir("Teclas:")));
        // The two modes are built by hand because they sit indented under a heading instead of in
        // a submenu, so objeto has to be set here as escolha would do.
        Linha atalhos = item(pacote.traduzir("Só atalhos"), Acao::mudarModoTeclas, p.modoTeclas == Modo::atalhos, 1);
        atalhos.objeto = std::string(rawValue(Modo::atalhos));
        ls.push_back(std::move(atalhos));
        Linha tudo = item(pacote.traduzir("Tudo que digitar"), Acao::mudarModoTeclas, p.modoTeclas == Modo::tudo, 1);
        tudo.objeto = std::string(rawValue(Modo::tudo));
        ls.push_back(std::move(tudo));
        if (r.teclas->soJanelasX) {
            Linha so = informacao(pacote.traduzir("No Wayland, só aparecem as teclas digitadas em janelas X11."));
            so.recuo = 1;
            ls.push_back(std::move(so));
        }
        // Unlike the X11 note above, which shows even with the key display off, this one waits
        // until it is on.
        if (r.teclas->ligado && r.teclas->semCamposDeSenha) {
            Linha sem = informacao(pacote.traduzir("Sem barramento de acessibilidade: o que você digita não aparece."));
            sem.recuo = 1;
            ls.push_back(std::move(sem));
        }
        ls.push_back(item(pacote.traduzir("Ajustar posição das teclas…"), Acao::ajustarTeclas, std::nullopt, 1));
        // Kept inside the block: without the key rows, a separator here would directly follow the
        // one before them.
        ls.push_back(separador());
    }

    ls.push_back(informacao(pacote.traduzir("Desenho:")));
    ls.push_back(item(pacote.traduzir("Apagar sozinho depois de 3 s"), Acao::alternarApagarSozinho, p.apagarSozinho, 1));
    ls.push_back(separador());

    if (r.extensaoGnomeEmFalta)
        ls.push_back(item(pacote.traduzir(ExtensaoDoGnome::itemDoMenu), Acao::ajudaDaExtensaoGnome, std::nullopt));
    // The desktop never holds the autostart entry for approval: the row is always the toggle.
    ls.push_back(item(pacote.traduzir(TextosDosServicos::abrirAoIniciar), Acao::alternarAbrirAoIniciar,
                      r.abrirAoIniciar));
    // Only the kind is set on this row; it gets no title, action or children here.
    ls.push_back(deTipo(Linha::Tipo::servicos));

    Linha sair = deTipo(Linha::Tipo::sairOculto, pacote.traduzir("Sair do Tarvelo"));
    sair.acao = Acao::sair;
    sair.tecla = 'q';
    ls.push_back(std::move(sair));
    return ls;
}

}  // namespace tarvelo::Menu
