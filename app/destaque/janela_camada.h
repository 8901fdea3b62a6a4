// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/destaque/pintura.h"

#include <QTimer>
#include <QWidget>

class QScreen;

namespace tarvelo {

class Niveis;

// The transparent overlay of one screen: above every window, on every workspace,
// never taking a click, a key or the focus. What it shows is its painter's.
class JanelaCamada final : public QWidget, public AlvoDaPintura {
public:
    JanelaCamada(const QScreen& tela, bool comCompositor);

    // Off the screen but kept mapped (Niveis::recolher), so that coming back soon costs no
    // show; after a while it is hidden for real, as hide() would leave it. False, with
    // nothing done, where the platform cannot: hide it then.
    bool recolher(Niveis& niveis);
    // Brings a withdrawn window back; false when it was not withdrawn.
    bool voltar();
    // Hides a withdrawn window for real now (nothing if it is not withdrawn).
    void esconderDeVez();
    bool recolhida() const { return recolhidaEm_ != nullptr; }

    Pintura& pintura() { return pintura_; }
    const Pintura& pintura() const { return pintura_; }

    void atualizar(const QRegion& sujo) override { update(sujo); }
    void atualizarTudo() override { update(); }
    void mascarar(const QRegion& regiao) override { setMask(regiao); }
    void desmascarar() override { clearMask(); }
    double razaoDePixels() const override { return devicePixelRatioF(); }
    QPoint origem() const override { return geometry().topLeft(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    Pintura pintura_;
    // Runs while hidden or withdrawn, until the window lets its picture go.
    QTimer soltar_{this};
    // Where it was withdrawn, while it is.
    Niveis* recolhidaEm_ = nullptr;
};

}  // namespace tarvelo
