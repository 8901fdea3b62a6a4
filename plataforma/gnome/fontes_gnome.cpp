// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/fontes_gnome.h"

#include "plataforma/gnome/atalhos_gnome.h"
#include "plataforma/gnome/balao_gnome.h"
#include "plataforma/gnome/destaque_gnome.h"
#include "plataforma/gnome/extensao_gnome.h"
#include "plataforma/gnome/icone_gnome.h"
#include "plataforma/gnome/monitor_mouse_gnome.h"
#include "plataforma/gnome/teclado_gnome.h"
#include "prefs/diario.h"

#include <variant>

namespace tarvelo::gnome {

// Connects to the extension and wires the session's sources around one shared ExtensaoGnome.
// Without a connection it returns early with just the chosen backends and the flag for the missing
// extension. Otherwise fontes owns the objects built here, while raw pointers to them serve two
// callbacks: aoReligar shows the icon and balloon again, and aoReceber routes each message to the
// object that takes it.
x11::FontesDaSessao criarFontes(Sessao sessao) {
    auto extensao = std::make_shared<ExtensaoGnome>();
    sessao.extensaoGnome = extensao->conectar();
    x11::FontesDaSessao fontes;
    // sessao must already carry the result of conectar here.
    fontes.backends = escolherBackends(sessao);
    fontes.extensaoGnomeEmFalta = !sessao.extensaoGnome;
    if (!sessao.extensaoGnome) {
        qCWarning(diario, "GNOME em Wayland sem a extensão do Tarvelo: o destaque e os atalhos só valem sobre "
                          "janelas X");
        return fontes;
    }
    // These stay null when another backend was chosen, so the message callback tests them before
    // use.
    MonitorMouseGnome* mouse = nullptr;
    AtalhosGnome* atalhos = nullptr;
    if (fontes.backends.ponteiro == FonteDoPonteiro::gnome) {
        auto m = std::make_unique<MonitorMouseGnome>(extensao);
        mouse = m.get();
        // Borrows the raw pointer: fontes.cursor must not be called once fontes.mouse is
        // destroyed.
        fontes.cursor = [mouse] { return mouse->cursor(); };
        fontes.mouse = std::move(m);
    }
    fontes.destaque = std::make_unique<DestaqueGnome>(extensao);
    auto balao = std::make_unique<BalaoGnome>(extensao);
    BalaoGnome* teclas = balao.get();
    fontes.balao = std::move(balao);
    auto icone = std::make_unique<IconeGnome>(extensao);
    IconeGnome* barra = icone.get();
    fontes.icone = std::move(icone);
    if (fontes.backends.atalhos == FonteDosAtalhos::gnome) {
        auto a = std::make_unique<AtalhosGnome>(extensao);
        atalhos = a.get();
        fontes.atalhos = std::move(a);
    }
    // One hold at a time: drawing mode is the only taker.
    auto vigente = std::make_shared<TecladoGnome*>(nullptr);
    // The TecladoGnome made here writes itself into vigente and clears it when destroyed, so the
    // message callback finds the present holder or null. The result is null when the extension
    // refuses the keyboard.
    fontes.teclado = [extensao, vigente](QWidget& janela) -> std::unique_ptr<Sobreposicoes::Teclado> {
        return TecladoGnome::tomar(extensao, janela, vigente);
    };
    // Neither callback captures extensao: a shared_ptr held by its own member would keep it alive
    // for good.
    extensao->aoReligar = [barra, teclas] {
        barra->mostrarDeNovo();
        teclas->mostrarDeNovo();
    };
    // The sources are destroyed with the platform, and the extension with the last of them.
    extensao->aoReceber = [mouse, atalhos, barra, vigente](const Mensagem& m) {
        // A message holds one alternative, so at most one kind of handler below runs for it.
        if (const auto* tecla = std::get_if<Tecla>(&m); tecla && *vigente) (*vigente)->receber(*tecla);
        if (std::holds_alternative<Solto>(m) && *vigente) (*vigente)->perdido();
        if (const auto* clicado = std::get_if<Clicado>(&m)) barra->aoClicar(clicado->botao, clicado->controle);
        if (const auto* movimento = std::get_if<Movimento>(&m); movimento && mouse) mouse->receber(*movimento);
        if (const auto* clique = std::get_if<Clique>(&m); clique && mouse) mouse->receber(*clique);
        if (const auto* atalho = std::get_if<Atalho>(&m); atalho && atalhos) atalhos->aoApertar(atalho->numero);
    };
    return fontes;
}

}  // namespace tarvelo::gnome
