// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/monitor_mouse.h"

#include <QTimer>

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>


namespace tarvelo::x11 {

class ConexaoX11;

// XInput2 raw pointer events on the root window of a private connection, selected only
// while listening. Raw events are copies: nobody loses a move or a click to us.
class MonitorMouseX11 final : public MonitorMouse {
public:
    MonitorMouseX11();
    ~MonitorMouseX11() override;

    bool ligar() override;
    void desligar() override;
    bool ligado() const override;
    void preparar() override;
    // The pointer, asked on this monitor's own connection while it rests (prepared, not
    // listening): one round trip without a hop through Qt's event thread. None otherwise,
    // or when the pointer is on another X screen.
    std::optional<Ponto> ponteiroEmRepouso() const;

private:
    enum class Acontecimento : std::uint8_t { movimento, cliqueEsquerdo, cliqueDireito };

    bool abrir(bool avisar);
    static xcb_void_cookie_t selecionar(xcb_connection_t* c, xcb_window_t raiz, bool sim, bool conferir);
    void escoar();
    void relatar(xcb_connection_t* c, const std::vector<Acontecimento>& lote);
    void perderConexao();
    void retomar();

    std::unique_ptr<ConexaoX11> conexao_;
    bool escutando_ = false;
    std::uint8_t opcodeXInput_ = 0;
    // Bumped whenever listening stops, so a batch interrupted by a callback
    // that stopped (or restarted) listening is not reported any further.
    std::uint64_t geracao_ = 0;
    std::vector<Acontecimento> reserva_;
    // Root position of the last reported move: raw motion with the pointer standing
    // still (a smooth-scrolling wheel moves only its scroll axes) is not a move.
    std::optional<std::pair<int, int>> ultimaPosicao_;
    // Runs only for one frame after a report, while the connection is paused.
    QTimer quadro_;
};

}  // namespace tarvelo::x11
