// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/wayland/conexao_wayland.h"

#include "plataforma/wayland/camada.h"

#include "prefs/diario.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "xdg-output-unstable-v1-client.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace tarvelo::wayland {

namespace {

// Opens a private Wayland connection, binds the globals it needs and keeps their state current
// from the compositor's events. The listener tables carry each event either to the Saida it
// describes or to a static method of ConexaoWayland, with the object passed as user data. abrir()
// gathers the first state with blocking round trips; from then on a socket notifier drives ler(),
// which dispatches events and flushes the requests they caused. Keys reach aoTeclar only once a
// keymap has been loaded. A failed read, dispatch or flush ends in perder(), after which reading
// and sending stop for good.
void outputGeometria(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     const char*, const char*, std::int32_t) {}
void outputModo(void* dados, wl_output*, std::uint32_t bandeiras, std::int32_t largura, std::int32_t altura,
                std::int32_t) {
    auto* saida = static_cast<ConexaoWayland::Saida*>(dados);
    // The mode fills the size only while there is none, so it cannot overwrite the logical size:
    // an output of 3840x2160 at scale 2 that xdg-output gave as 1920x1080 stays so when the mode
    // is sent again.
    if ((bandeiras & WL_OUTPUT_MODE_CURRENT) != 0 && saida->geometria.isEmpty()) {
        saida->geometria.setSize({largura, altura});
    }
}
void outputFeito(void*, wl_output*) {}
void outputEscala(void* dados, wl_output*, std::int32_t fator) {
    static_cast<ConexaoWayland::Saida*>(dados)->escala = std::max(1, fator);
}
// The two null slots are name and description, which exist from version 4 on; global() binds
// outputs at version 2 at most, so they are never called.
const wl_output_listener ouvinteDaSaida{outputGeometria, outputModo, outputFeito, outputEscala, nullptr, nullptr};

void xdgPosicao(void* dados, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    // Position and size come as separate events: moveTo keeps the size, and setSize below keeps
    // the corner, so either may come first.
    static_cast<ConexaoWayland::Saida*>(dados)->geometria.moveTo(x, y);
}
void xdgTamanho(void* dados, zxdg_output_v1*, std::int32_t largura, std::int32_t altura) {
    static_cast<ConexaoWayland::Saida*>(dados)->geometria.setSize({largura, altura});
}
void xdgFeito(void*, zxdg_output_v1*) {}
void xdgNome(void*, zxdg_output_v1*, const char*) {}
void xdgDescricao(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener ouvinteXdg{xdgPosicao, xdgTamanho, xdgFeito, xdgNome, xdgDescricao};

const wl_seat_listener ouvinteDoSeat{
    [](void* d, wl_seat* s, std::uint32_t c) { ConexaoWayland::capacidades(d, s, c); },
    [](void*, wl_seat*, const char*) {},
};

// Focus changes and repeat settings are dropped: a held key gives one press and one release, and
// no repeats are made here.
const wl_keyboard_listener ouvinteDoTeclado{
    [](void* d, wl_keyboard* k, std::uint32_t f, int fd, std::uint32_t t) {
        ConexaoWayland::mapaDoTeclado(d, k, f, fd, t);
    },
    [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    [](void* d, wl_keyboard* k, std::uint32_t s, std::uint32_t t, std::uint32_t c, std::uint32_t e) {
        ConexaoWayland::tecla(d, k, s, t, c, e);
    },
    [](void* d, wl_keyboard* k, std::uint32_t s, std::uint32_t b, std::uint32_t p, std::uint32_t t, std::uint32_t g) {
        ConexaoWayland::modificadores(d, k, s, b, p, t, g);
    },
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const wl_registry_listener ouvinteDoRegistro{
    [](void* d, wl_registry* r, std::uint32_t n, const char* i, std::uint32_t v) {
        ConexaoWayland::global(d, r, n, i, v);
    },
    [](void* d, wl_registry* r, std::uint32_t n) { ConexaoWayland::globalRemovido(d, r, n); },
};

}  // namespace

std::unique_ptr<ConexaoWayland> ConexaoWayland::abrir(QString& motivo) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        motivo = QStringLiteral("no Wayland compositor answers on WAYLAND_DISPLAY");
        return nullptr;
    }
    // The private constructor rules out make_unique. Once display_ is set, the destructor cleans
    // up on every early return below.
    std::unique_ptr<ConexaoWayland> conexao(new ConexaoWayland);
    conexao->display_ = display;
    conexao->registro_ = wl_display_get_registry(display);
    wl_registry_add_listener(conexao->registro_, &ouvinteDoRegistro, conexao.get());
    // Two round trips: the globals, then what the outputs tell about themselves.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        motivo = QStringLiteral("the Wayland compositor hung up");
        return nullptr;
    }
    // Only these two are required. Layer surfaces, xdg-output and a seat may be missing, and the
    // connection still opens.
    if (conexao->compositor_ == nullptr || conexao->shm_ == nullptr) {
        motivo = QStringLiteral("the Wayland compositor offers no surfaces in shared memory");
        return nullptr;
    }
    // Created last, since the round trips above read the socket themselves. The descriptor still
    // belongs to the display. The raw pointer captured below holds because the notifier dies with
    // the connection.
    conexao->leitor_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
    QObject::connect(conexao->leitor_.get(), &QSocketNotifier::activated, [c = conexao.get()] { c->ler(); });
    return conexao;
}

ConexaoWayland::~ConexaoWayland() {
    // The notifier goes before the display closes its descriptor. After it, objects made from
    // others go first, and the display last, since destroying a proxy needs it.
    leitor_.reset();
    soltarMapa();
    if (xkb_ != nullptr) xkb_context_unref(xkb_);
    if (teclado_ != nullptr) wl_keyboard_destroy(teclado_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    for (const std::unique_ptr<Saida>& saida : saidas_) {
        if (saida->xdg != nullptr) zxdg_output_v1_destroy(saida->xdg);
        wl_output_destroy(saida->output);
    }
    if (xdgOutputs_ != nullptr) zxdg_output_manager_v1_destroy(xdgOutputs_);
    if (camadas_ != nullptr) zwlr_layer_shell_v1_destroy(camadas_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (registro_ != nullptr) wl_registry_destroy(registro_);
    if (display_ != nullptr) wl_display_disconnect(display_);
}

// Compares the interface's name and binds at the lower of the offered version and the one written
// here: a wl_compositor offered at 6 is bound at 4, one offered at 3 at 3. Asking for more than is
// offered is a protocol error, and a higher version could send events the listeners have no slot
// for.
void ConexaoWayland::global(void* dados, wl_registry* registro, std::uint32_t nome, const char* interface,
                            std::uint32_t versao) {
    auto* c = static_cast<ConexaoWayland*>(dados);
    const auto e = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (e(wl_compositor_interface)) {
        c->compositor_ = static_cast<wl_compositor*>(wl_registry_bind(registro, nome, &wl_compositor_interface,
                                                                      std::min<std::uint32_t>(versao, 4)));
    } else if (e(wl_shm_interface)) {
        c->shm_ = static_cast<wl_shm*>(wl_registry_bind(registro, nome, &wl_shm_interface, 1));
    } else if (e(zwlr_layer_shell_v1_interface)) {
        c->camadas_ = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registro, nome, &zwlr_layer_shell_v1_interface, std::min<std::uint32_t>(versao, 3)));
    } else if (e(zxdg_output_manager_v1_interface)) {
        c->xdgOutputs_ = static_cast<zxdg_output_manager_v1*>(
            wl_registry_bind(registro, nome, &zxdg_output_manager_v1_interface, std::min<std::uint32_t>(versao, 2)));
        // Globals come in any order: outputs announced before the manager get their xdg-output
        // here, later ones in acrescentarSaida().
        for (const std::unique_ptr<Saida>& saida : c->saidas_) c->pedirXdg(*saida);
    } else if (e(wl_seat_interface) && c->seat_ == nullptr) {
        c->seat_ = static_cast<wl_seat*>(
            wl_registry_bind(registro, nome, &wl_seat_interface, std::min<std::uint32_t>(versao, 5)));
        wl_seat_add_listener(c->seat_, &ouvinteDoSeat, c);
    } else if (e(wl_output_interface)) {
        c->acrescentarSaida(static_cast<wl_output*>(wl_registry_bind(registro, nome, &wl_output_interface,
                                                                     std::min<std::uint32_t>(versao, 2))),
                            nome);
    }
}

// Looks among the outputs only, so the removal of any other global changes nothing here. The
// proxies are destroyed before the erase because their listeners hold the Saida's address.
void ConexaoWayland::globalRemovido(void* dados, wl_registry*, std::uint32_t nome) {
    auto* c = static_cast<ConexaoWayland*>(dados);
    const auto it = std::find_if(c->saidas_.begin(), c->saidas_.end(),
                                 [nome](const std::unique_ptr<Saida>& s) { return s->nome == nome; });
    if (it == c->saidas_.end()) return;
    // Its surfaces are closed by the compositor; Qt sees the screen go through XWayland.
    if ((*it)->xdg != nullptr) zxdg_output_v1_destroy((*it)->xdg);
    wl_output_destroy((*it)->output);
    c->saidas_.erase(it);
}

void ConexaoWayland::capacidades(void* dados, wl_seat* seat, std::uint32_t capacidades) {
    auto* c = static_cast<ConexaoWayland*>(dados);
    // The event gives the full set of capabilities each time, so only a change against teclado_
    // leads to action; a repeated announcement does not create a second keyboard.
    const bool tem = (capacidades & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    // The keyboard's events reach us only for a surface of ours with the keyboard's focus.
    if (tem && c->teclado_ == nullptr) {
        c->teclado_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(c->teclado_, &ouvinteDoTeclado, c);
    } else if (!tem && c->teclado_ != nullptr) {
        wl_keyboard_release(c->teclado_);
        c->teclado_ = nullptr;
        c->soltarMapa();
    }
}

void ConexaoWayland::soltarMapa() {
    if (estadoDoTeclado_ != nullptr) xkb_state_unref(estadoDoTeclado_);
    if (mapa_ != nullptr) xkb_keymap_unref(mapa_);
    estadoDoTeclado_ = nullptr;
    mapa_ = nullptr;
}

void ConexaoWayland::mapaDoTeclado(void* dados, wl_keyboard*, std::uint32_t formato, int fd, std::uint32_t tamanho) {
    auto* c = static_cast<ConexaoWayland*>(dados);
    // The old map goes first: if any step below fails, both pointers stay null and keys are
    // ignored until a usable keymap arrives. The descriptor is ours and is closed on every path.
    c->soltarMapa();
    if (formato != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    void* texto = mmap(nullptr, tamanho, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping outlives the descriptor.
    close(fd);
    if (texto == MAP_FAILED) return;
    if (c->xkb_ == nullptr) c->xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (c->xkb_ != nullptr) {
        const char* mapa = static_cast<const char*>(texto);
        // The size may count a closing NUL, which strnlen leaves out; it also keeps the scan
        // inside the mapping when there is none.
        c->mapa_ = xkb_keymap_new_from_buffer(c->xkb_, mapa, strnlen(mapa, tamanho), XKB_KEYMAP_FORMAT_TEXT_V1,
                                              XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    munmap(texto, tamanho);
    if (c->mapa_ != nullptr) c->estadoDoTeclado_ = xkb_state_new(c->mapa_);
}

void ConexaoWayland::tecla(void* dados, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t codigo,
                           std::uint32_t estado) {
    auto* c = static_cast<ConexaoWayland*>(dados);
    if (c->estadoDoTeclado_ == nullptr) return;
    // The code goes on as it came: XKB keycodes are 8 higher, so evdev 30 must be looked up in the
    // state as 38.
    c->aoTeclar(c->estadoDoTeclado_, codigo, estado == WL_KEYBOARD_KEY_STATE_PRESSED);
}

void ConexaoWayland::modificadores(void* dados, wl_keyboard*, std::uint32_t, std::uint32_t baixos,
                                   std::uint32_t presos, std::uint32_t travados, std::uint32_t grupo) {
    auto* c = static_cast<ConexaoWayland*>(dados);
    if (c->estadoDoTeclado_ == nullptr) return;
    // This is the only place that changes the state; key events do not. The compositor's single
    // group goes in the last slot, the locked layout, with the depressed and latched ones at 0.
    xkb_state_update_mask(c->estadoDoTeclado_, baixos, presos, travados, 0, 0, grupo);
}

// The pointer lasts until globalRemovido() erases that output; new outputs do not move it, as each
// Saida has its own allocation.
const ConexaoWayland::Saida* ConexaoWayland::saida(std::uint32_t nome) const {
    for (const std::unique_ptr<Saida>& s : saidas_) {
        if (s->nome == nome) return s.get();
    }
    return nullptr;
}

void ConexaoWayland::acrescentarSaida(wl_output* output, std::uint32_t nome) {
    auto saida = std::make_unique<Saida>();
    saida->output = output;
    saida->nome = nome;
    wl_output_add_listener(output, &ouvinteDaSaida, saida.get());
    pedirXdg(*saida);
    saidas_.push_back(std::move(saida));
}

void ConexaoWayland::pedirXdg(Saida& saida) {
    // Called from both sides of the announcement order, so it does nothing without a manager or
    // when the output already has its xdg-output.
    if (xdgOutputs_ == nullptr || saida.xdg != nullptr) return;
    saida.xdg = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, saida.output);
    zxdg_output_v1_add_listener(saida.xdg, &ouvinteXdg, &saida);
}

void ConexaoWayland::enviar() {
    if (perdida_) return;
    // EAGAIN means the socket is full for now: what is left stays queued for a later flush, and
    // the connection is not lost.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) perder();
}

void ConexaoWayland::ler() {
    if (perdida_) return;
    // A read may be prepared only with an empty queue, so events already waiting are dispatched
    // until it succeeds. After that the read must follow, or other readers of the display would
    // wait on it.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return perder();
    }
    // The socket said it has something: this read does not wait.
    if (wl_display_read_events(display_) < 0) return perder();
    if (wl_display_dispatch_pending(display_) < 0) return perder();
    // Handlers may have queued requests, such as the one for the keyboard in capacidades(); they
    // leave now.
    enviar();
}

void ConexaoWayland::perder() {
    if (perdida_) return;
    perdida_ = true;
    // A closed socket stays readable and would wake the main thread without end. The flag above
    // lets aoPerder run just once.
    leitor_->setEnabled(false);
    qCWarning(diario, "wayland: a conexão com o compositor caiu (%d)", wl_display_get_error(display_));
    aoPerder();
}

}  // namespace tarvelo::wayland
