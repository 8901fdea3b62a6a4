// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/teclado_gnome.h"

#include "plataforma/gnome/extensao_gnome.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtGui/private/qxkbcommon_p.h>

namespace tarvelo::gnome {

namespace {

Qt::KeyboardModifiers modificadoresQt(Modificadores m) {
    Qt::KeyboardModifiers qt;
    if (m.contem(Modificadores::shift)) qt |= Qt::ShiftModifier;
    if (m.contem(Modificadores::control)) qt |= Qt::ControlModifier;
    if (m.contem(Modificadores::option)) qt |= Qt::AltModifier;
    if (m.contem(Modificadores::command)) qt |= Qt::MetaModifier;
    return qt;
}

}  // namespace

std::unique_ptr<TecladoGnome> TecladoGnome::tomar(std::shared_ptr<ExtensaoGnome> extensao, QWidget& janela,
                                                 std::shared_ptr<TecladoGnome*> vigente) {
    if (!extensao->teclado(true)) return nullptr;
    return std::unique_ptr<TecladoGnome>(new TecladoGnome(std::move(extensao), janela, std::move(vigente)));
}

TecladoGnome::TecladoGnome(std::shared_ptr<ExtensaoGnome> extensao, QWidget& janela,
                           std::shared_ptr<TecladoGnome*> vigente)
    : extensao_(std::move(extensao)), vigente_(std::move(vigente)), janela_(&janela) {
    *vigente_ = this;
}

TecladoGnome::~TecladoGnome() {
    if (*vigente_ == this) *vigente_ = nullptr;
    extensao_->teclado(false);
}

void TecladoGnome::perdido() {
    // The extension let go already; saying so keeps it from being asked again after a restart.
    extensao_->teclado(false);
    aoPerder();
}

void TecladoGnome::receber(const Tecla& tecla) {
    if (janela_.isNull()) return;
    const Qt::KeyboardModifiers mods = modificadoresQt(tecla.modificadores);
    // Without an xkb state of ours Qt must not look up the Latin key behind a Control
    // combination (it would read the state): the Shell's keysym is already the layout's.
    const int qt = QXkbCommon::keysymToQtKey(tecla.simbolo, Qt::NoModifier);
    // Control and Alt combinations type nothing, as Qt's own xkb lookup would say.
    const bool tipografica = tecla.caractere >= 0x20 && tecla.caractere != 0x7f;
    const char32_t caractere = tecla.caractere;
    const QString texto = tipografica || caractere == 27 || caractere == '\r' || caractere == '\b' || caractere == '\t'
                              ? QString::fromUcs4(&caractere, 1)
                              : QString();
    QKeyEvent evento(tecla.apertada ? QEvent::KeyPress : QEvent::KeyRelease, qt, mods, 0, tecla.simbolo, 0, texto);
    // The focused child (a text being typed) first, as Qt would deliver it.
    QWidget* alvo = janela_->focusWidget() != nullptr ? janela_->focusWidget() : janela_.data();
    QCoreApplication::sendEvent(alvo, &evento);
}

}  // namespace tarvelo::gnome
