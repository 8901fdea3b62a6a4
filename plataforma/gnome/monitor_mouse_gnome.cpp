// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/monitor_mouse_gnome.h"

#include "plataforma/coordenadas.h"
#include "plataforma/gnome/extensao_gnome.h"
#include "prefs/diario.h"

namespace tarvelo::gnome {

namespace {

// The Shell's stage and XWayland's root share one space, which Qt's global space is.
Ponto paraCore(int x, int y) { return coordenadas::paraCore(QPointF(x, y)); }

}  // namespace

MonitorMouseGnome::MonitorMouseGnome(std::shared_ptr<ExtensaoGnome> extensao) : extensao_(std::move(extensao)) {}

MonitorMouseGnome::~MonitorMouseGnome() { desligar(); }

bool MonitorMouseGnome::ligar() {
    if (ligado_) return true;
    if (!extensao_->seguir(true)) {
        qCWarning(diario, "monitor do mouse: a extensão do GNOME não segue o ponteiro");
        return false;
    }
    // Set only after the extension agreed, so a refusal leaves the monitor off and a later call
    // tries again.
    ligado_ = true;
    return true;
}

void MonitorMouseGnome::desligar() {
    if (!ligado_) return;
    // Cleared before the call, so receber stops passing reports on whatever the extension answers.
    ligado_ = false;
    extensao_->seguir(false);
}

// The place is kept even while off, but aoMexer hears of it only while on.
void MonitorMouseGnome::receber(const Movimento& m) {
    ultimo_ = paraCore(m.x, m.y);
    if (ligado_) aoMexer(*ultimo_);
}

void MonitorMouseGnome::receber(const Clique& c) {
    ultimo_ = paraCore(c.x, c.y);
    if (ligado_) aoClicar(*ultimo_, c.botao);
}

Ponto MonitorMouseGnome::cursor() const {
    // Also true just after ligar, before the first report. posicao blocks for its answer; with no
    // answer and no earlier place the result is Ponto{}.
    if (!ligado_ || !ultimo_) {
        if (const auto p = extensao_->posicao()) ultimo_ = paraCore(p->first, p->second);
    }
    return ultimo_.value_or(Ponto{});
}

}  // namespace tarvelo::gnome
