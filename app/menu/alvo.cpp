// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu/alvo.h"

#include "app/app_delegate.h"
#include "kit/abrir_ao_iniciar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <charconv>

namespace tarvelo::Menu {

// Carries out what a menu row asks for: executar picks the method for the action, and that method
// works on the delegate behind app. A changed setting goes through mudar, which edits the
// preferences, saves them and can have the highlight redrawn. Text that comes with a row is parsed
// before anything is touched, so a value that does not parse changes nothing. Quitting waits until
// open menus are closed and the event loop runs again.
Alvo& Alvo::compartilhado() {
    // Never released: actions may arrive until the very end of the run.
    static Alvo* alvo = new Alvo;
    return *alvo;
}

Alvo::Alvo() : terminar([] { QCoreApplication::quit(); }) {}

// With no default label, a compiler that checks switches can point out an action without a case.
// Five actions read objeto: key mode, minutes, style, size and colour.
void Alvo::executar(Acao acao, const std::string& objeto) {
    switch (acao) {
    case Acao::nenhuma: return;
    case Acao::alternar: return alternar();
    case Acao::desenhar: return desenhar();
    case Acao::ampliar: return ampliar();
    case Acao::pausaRapida: return pausaRapida();
    case Acao::alternarTeclas: return alternarTeclas();
    case Acao::ajustarTeclas: return ajustarTeclas();
    case Acao::mudarModoTeclas: return mudarModoTeclas(objeto);
    case Acao::pausarCronometro: return pausarCronometro();
    case Acao::pararCronometro: return pararCronometro();
    case Acao::iniciarProgressivo: return iniciarProgressivo();
    case Acao::alternarCronometroNaTela: return alternarCronometroNaTela();
    case Acao::iniciarCronometro: return iniciarCronometro(objeto);
    case Acao::alternarApagarSozinho: return alternarApagarSozinho();
    case Acao::mudarEstilo: return mudarEstilo(objeto);
    case Acao::mudarTamanho: return mudarTamanho(objeto);
    case Acao::mudarCor: return mudarCor(objeto);
    case Acao::alternarCliques: return alternarCliques();
    case Acao::alternarSumir: return alternarSumir();
    case Acao::alternarAbrirAoIniciar: return alternarAbrirAoIniciar();
    case Acao::ajudaDaExtensaoGnome: return ajudaDaExtensaoGnome();
    case Acao::sair: return sair();
    }
}

void Alvo::alternar() {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    const Ponto p = a->cursor();
    a->receber(Alternar{p.x, p.y});
}

void Alvo::desenhar() {
    if (const QPointer<AppDelegate> a = app) a->modoDesenho().alternar();
}

void Alvo::ampliar() {
    if (const QPointer<AppDelegate> a = app) a->ampliacao().alternar();
}

void Alvo::pausaRapida() {
    if (const QPointer<AppDelegate> a = app) a->pausaRapida();
}

void Alvo::alternarTeclas() {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    // Decided by the live state, not by the mark the row was built with, which may be out of date
    // by the time it is clicked.
    if (a->teclas().ligado()) {
        a->teclas().desligar();
    } else {
        a->teclas().ligar();
    }
}

void Alvo::ajustarTeclas() {
    if (const QPointer<AppDelegate> a = app) a->teclas().ajustarPosicao();
}

// The change runs at once, before this returns, so callers may capture locals by reference. It is
// saved before the delegate hears of it, and without a delegate it is not run at all.
void Alvo::mudar(const std::function<void(Preferencias&)>& mudanca, bool notificar) {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    mudanca(a->prefs);
    a->prefs.save(a->defaults());
    if (!notificar) return;
    const Ponto p = a->cursor();
    a->receber(MudouAjuste{p.x, p.y});
}

void Alvo::mudarModoTeclas(std::string_view objeto) {
    // The mode only changes what the next keys read like: nothing to redraw.
    if (const auto modo = deRawValue<Modo>(objeto)) mudar([&](Preferencias& p) { p.modoTeclas = *modo; }, false);
}

void Alvo::pausarCronometro() {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    ControleCronometro& c = a->cronometro();
    // Pausing alters only the timer's state; atualizar has to follow for the controller to take it
    // up.
    c.cronometro.pausarOuContinuar(c.agora());
    c.atualizar();
}

void Alvo::pararCronometro() {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    a->cronometro().cronometro.parar();
    a->cronometro().atualizar();
}

// Passes the saved minutes along but, unlike iniciarCronometro, leaves the preference as it was.
void Alvo::iniciarProgressivo() {
    if (const QPointer<AppDelegate> a = app)
        a->cronometro().iniciar(ModoCronometro::progressivo, a->prefs.minutosCronometro);
}

void Alvo::alternarCronometroNaTela() {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    // No highlight redraw: this setting concerns the timer, which is refreshed on the next line,
    // once the new value is in place.
    mudar([](Preferencias& p) { p.cronometroNaTela = !p.cronometroNaTela; }, false);
    a->cronometro().atualizar();
}

void Alvo::iniciarCronometro(std::string_view objeto) {
    const QPointer<AppDelegate> a = app;
    if (!a) return;
    const std::optional<std::int64_t> minutos = inteiroDecimal(objeto);
    if (!minutos) return;
    // Saved before starting, so the chosen length becomes the preset that carries the key in the
    // next menu built with the timer stopped.
    mudar([&](Preferencias& p) { p.minutosCronometro = *minutos; }, false);
    a->cronometro().iniciar(ModoCronometro::regressivo, *minutos);
}

void Alvo::alternarApagarSozinho() {
    mudar([](Preferencias& p) { p.apagarSozinho = !p.apagarSozinho; }, true);
}

void Alvo::mudarEstilo(std::string_view objeto) {
    if (const auto v = deRawValue<Estilo>(objeto)) mudar([&](Preferencias& p) { p.estilo = *v; }, true);
}

void Alvo::mudarTamanho(std::string_view objeto) {
    if (const auto v = deRawValue<Tamanho>(objeto)) mudar([&](Preferencias& p) { p.tamanho = *v; }, true);
}

void Alvo::mudarCor(std::string_view objeto) {
    if (const auto v = deRawValue<CorClaranto>(objeto)) mudar([&](Preferencias& p) { p.cor = *v; }, true);
}

void Alvo::alternarCliques() {
    mudar([](Preferencias& p) { p.mostrarCliques = !p.mostrarCliques; }, true);
}

void Alvo::alternarSumir() {
    mudar([](Preferencias& p) { p.sumirParado = !p.sumirParado; }, true);
}

void Alvo::alternarAbrirAoIniciar() {
    // A failure is logged by the kit; the next menu shows the state as it is.
    if (app) AbrirAoIniciar::alternar();
}

void Alvo::ajudaDaExtensaoGnome() {
    if (const QPointer<AppDelegate> a = app; a && a->mostrarAjudaDaExtensaoGnome) a->mostrarAjudaDaExtensaoGnome();
}

// The count of 16 bounds the loop: a popup that refuses to close cannot hold it forever.
void Alvo::sair() {
    // Every open level closes first, so the quit is not swallowed by a menu's own loop.
    for (int i = 0; i < 16 && QApplication::activePopupWidget() != nullptr; ++i)
        QApplication::activePopupWidget()->close();
    // A zero delay runs this after the current handler has returned. terminar is read only then,
    // and an empty one is skipped.
    QTimer::singleShot(0, this, [this] {
        if (terminar) terminar();
    });
}

std::optional<std::int64_t> inteiroDecimal(std::string_view texto) {
    // from_chars takes a minus but no plus.
    if (texto.starts_with('+')) {
        texto.remove_prefix(1);
        // Without this, "+-5" would lose its plus and be read as -5.
        if (texto.starts_with('-')) return std::nullopt;
    }
    if (texto.empty()) return std::nullopt;
    std::int64_t valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Both tests are needed: "9223372036854775808" sets erro because it is one past the 64-bit
    // maximum, while "12x" parses as 12 without error and is caught by fim stopping at the x.
    if (erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
    return valor;
}

}  // namespace tarvelo::Menu
