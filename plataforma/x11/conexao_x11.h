// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A private connection to the X server, read from the main loop through a socket
// notifier. Private so that our selections and event masks never mix with Qt's.

#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarvelo::x11 {

// xcb replies and errors are malloc'ed and freed by the caller.
struct LiberarResposta {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Resposta = std::unique_ptr<T, LiberarResposta>;

class ConexaoX11 {
public:
    // Connects to $DISPLAY; none, with the reason in `erro`, when the server is unreachable.
    static std::unique_ptr<ConexaoX11> abrir(QString& erro);
    // The same, announcing XInput 2.`versaoMenor` (the version decides which events the
    // server sends this connection) and giving the extension's opcode; none, with the
    // reason, when the server has no XInput 2 either.
    static std::unique_ptr<ConexaoX11> abrirComXInput2(std::uint16_t versaoMenor, std::uint8_t& opcode,
                                                       QString& erro);
    ~ConexaoX11();
    ConexaoX11(const ConexaoX11&) = delete;
    ConexaoX11& operator=(const ConexaoX11&) = delete;

    xcb_connection_t* xcb() const { return xcb_; }
    xcb_window_t raiz() const { return raiz_; }
    // The X screen number of the default screen (from $DISPLAY), not a Qt screen index.
    int numeroDaTela() const { return numeroDaTela_; }
    bool comErro() const;

    // Calls `leitor` on the main thread whenever events wait; it takes them with
    // proximoEvento() until none is left. A broken connection stops the calls.
    void aoLer(std::function<void()> leitor);
    // The next waiting event (the caller frees it), or null. Use it instead of
    // xcb_poll_for_event so events pulled in by a reply are not left behind.
    xcb_generic_event_t* proximoEvento();
    // Stops the calls until retomar(); events wait in the socket meanwhile, to be taken
    // later as one batch.
    void pausar();
    // Calls the reader at once, for what waited, and again whenever events wait.
    void retomar();
    // Whether waiting events call the reader (the default). Off, they wait in the socket
    // until the reader is called for another reason or this is switched on again.
    void acordarAoChegar(bool sim);

private:
    ConexaoX11(xcb_connection_t* xcb, int numeroDaTela, xcb_window_t raiz);
    void ler();
    void lerMaisTarde();

    xcb_connection_t* xcb_;
    int numeroDaTela_;
    xcb_window_t raiz_;
    std::unique_ptr<QSocketNotifier> notificador_;
    std::function<void()> leitor_;
    // An event taken from xcb's queue only to learn that the queue was not empty.
    xcb_generic_event_t* guardado_ = nullptr;
    bool adiado_ = false;
    bool pausado_ = false;
    bool acordar_ = true;
    // Lets ler() and the deferred read know whether the reader destroyed this connection.
    std::shared_ptr<const bool> vivo_ = std::make_shared<const bool>(true);
    int lendo_ = 0;
};

// Whether a window's pixels are 32-bit words that QImage's premultiplied ARGB writes as they
// are: a true-colour visual of depth 24 (the alpha byte is ignored) or 32, in the host's order.
bool pixelsComoOsNossos(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t profundidade);

}  // namespace tarvelo::x11
