// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/teclado_xkb.h"

#include "plataforma/x11/conexao_x11.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

// xcb/xkb.h has a member named `explicit`, a keyword in C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

namespace tarvelo::x11 {

namespace {

// The four modifiers shown, as XKB names them: Alt is Mod1 and Super is Mod4.
constexpr const char* nomeSuper = XKB_MOD_NAME_LOGO;

// Covers the C0 range, DEL and the C1 range. Zero counts as a control character, so the 0 that
// primeiroPonto returns for empty or cut text makes ler skip the character without a separate
// check.
bool controle(std::uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The first code point of well-formed UTF-8, or none.
std::uint32_t primeiroPonto(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return b;
    // n is the number of continuation bytes that the lead byte announces. For "é" (C3 A9) n is 1,
    // the mask 0x3F >> 1 keeps 3 from the lead byte, and (3 << 6) | 0x29 gives 0xE9.
    const int n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    // Text that ends inside a sequence gives 0, so the loop below never reads past the view.
    if (s.size() < std::size_t(n) + 1) return 0;
    std::uint32_t c = b & (0x3F >> n);
    for (int i = 1; i <= n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[std::size_t(i)]) & 0x3F);
    return c;
}

// At most 16 UTF-16 units, as the key's typed text is bounded elsewhere; a pair is never cut.
std::size_t limiteDeUnidades(std::string_view s) {
    // i counts UTF-8 bytes and unidades the UTF-16 units they become. The result is a byte length,
    // ready for substr.
    std::size_t i = 0;
    int unidades = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        // A four-byte sequence lies outside the basic plane and takes a surrogate pair. With 15
        // units counted, such a character would make 17, so the text ends at 15.
        const int u = n == 4 ? 2 : 1;
        // The second test drops a last sequence that the fixed buffer in ler cut short.
        if (unidades + u > 16 || i + n > s.size()) break;
        unidades += u;
        i += n;
    }
    return i;
}

}  // namespace

// Events are selected before the keymap and state are read. A change that falls between the two
// steps then arrives as a notification and marks the keymap stale; in the other order it would be
// lost.
std::unique_ptr<TecladoXkb> TecladoXkb::abrir(xcb_connection_t* c, std::uint8_t& primeiroEvento, QString& erro) {
    if (xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &primeiroEvento,
                                    nullptr) == 0) {
        erro = QStringLiteral("o servidor X não tem XKB");
        return nullptr;
    }
    const std::int32_t dispositivo = xkb_x11_get_core_keyboard_device_id(c);
    if (dispositivo < 0) {
        erro = QStringLiteral("sem teclado principal");
        return nullptr;
    }

    constexpr std::uint16_t eventos = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                                      XCB_XKB_EVENT_TYPE_STATE_NOTIFY | XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY;
    // What decides whether and how fast a held key repeats (`xset r`).
    constexpr std::uint32_t controles = XCB_XKB_BOOL_CTRL_REPEAT_KEYS | XCB_XKB_BOOL_CTRL_SLOW_KEYS |
                                        XCB_XKB_CONTROL_PER_KEY_REPEAT | XCB_XKB_CONTROL_CONTROLS_ENABLED;
    constexpr std::uint16_t partesDoMapa =
        XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
        XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
        XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    constexpr std::uint16_t partesDoEstado =
        XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH | XCB_XKB_STATE_PART_MODIFIER_LOCK |
        XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
    // In each pair the affect mask says which bits the request may change and the details mask
    // gives their new values. The same mask in both turns exactly those bits on. Map events have
    // no pair here: their parts go as separate arguments of the request.
    xcb_xkb_select_events_details_t detalhes{};
    detalhes.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    detalhes.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    detalhes.affectState = partesDoEstado;
    detalhes.stateDetails = partesDoEstado;
    detalhes.affectCtrls = controles;
    detalhes.ctrlDetails = controles;
    // The checked request waits for the server's verdict, so a refusal is reported here through
    // `erro` and does not turn up later among the events.
    Resposta<xcb_generic_error_t> falha(xcb_request_check(
        c, xcb_xkb_select_events_aux_checked(c, xcb_xkb_device_spec_t(dispositivo), eventos, 0, 0, partesDoMapa,
                                             partesDoMapa, &detalhes)));
    if (falha) {
        erro = QStringLiteral("o servidor X recusou os eventos do XKB (erro %1)").arg(falha->error_code);
        return nullptr;
    }

    xkb_context* contexto = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (contexto == nullptr) {
        erro = QStringLiteral("xkbcommon sem contexto");
        return nullptr;
    }
    // From here the object owns the context, so the failure return below frees it through the
    // destructor. The constructor is private, which rules out make_unique.
    std::unique_ptr<TecladoXkb> teclado(new TecladoXkb(c, dispositivo, contexto));
    if (!teclado->carregar()) {
        erro = QStringLiteral("o mapa do teclado não pôde ser lido");
        return nullptr;
    }
    return teclado;
}

TecladoXkb::TecladoXkb(xcb_connection_t* c, std::int32_t dispositivo, xkb_context* contexto)
    : c_(c), dispositivo_(dispositivo), contexto_(contexto) {}

// The unref functions accept null, which is what the state and keymap still are when the first
// carregar failed.
TecladoXkb::~TecladoXkb() {
    xkb_state_unref(estado_);
    xkb_keymap_unref(mapa_);
    xkb_context_unref(contexto_);
}

// Builds the new keymap and state completely before letting go of the old ones, so a failure at
// either step leaves the previous pair in use. The state is taken from the server, so modifiers
// already held or locked survive a reload.
bool TecladoXkb::carregar() {
    xkb_keymap* mapa = xkb_x11_keymap_new_from_device(contexto_, c_, dispositivo_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (mapa == nullptr) return false;
    xkb_state* estado = xkb_x11_state_new_from_device(mapa, c_, dispositivo_);
    if (estado == nullptr) {
        xkb_keymap_unref(mapa);
        return false;
    }
    xkb_state_unref(estado_);
    xkb_keymap_unref(mapa_);
    mapa_ = mapa;
    estado_ = estado;
    // Modifier indices belong to one keymap and are looked up again after every reload. A name the
    // keymap lacks gives XKB_MOD_INVALID, which ler tests before asking for its state.
    indiceControl_ = xkb_keymap_mod_get_index(mapa_, XKB_MOD_NAME_CTRL);
    indiceAlt_ = xkb_keymap_mod_get_index(mapa_, XKB_MOD_NAME_ALT);
    indiceShift_ = xkb_keymap_mod_get_index(mapa_, XKB_MOD_NAME_SHIFT);
    indiceSuper_ = xkb_keymap_mod_get_index(mapa_, nomeSuper);
    mapaVelho_ = false;
    return true;
}

// Keymap and repeat settings are only marked stale here, and ler and repeticao fetch them when a
// key needs them. Modifier and group changes are applied at once.
void TecladoXkb::notificar(const void* evento) {
    // Every XKB event starts with the same header: type, XKB type, sequence, time, device.
    const auto* cabeca = static_cast<const xcb_xkb_state_notify_event_t*>(evento);
    if (cabeca->deviceID != dispositivo_) return;
    switch (cabeca->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
        mapaVelho_ = true;
        controlesVelhos_ = true;
        break;
    case XCB_XKB_MAP_NOTIFY:
        mapaVelho_ = true;
        break;
    case XCB_XKB_CONTROLS_NOTIFY:
        controlesVelhos_ = true;
        break;
    case XCB_XKB_STATE_NOTIFY:
        // The event carries the complete masks, not differences, so they replace the state's own.
        // If the keymap is stale, this updates the old state, and the coming reload reads the
        // current one from the server.
        if (estado_ != nullptr) {
            xkb_state_update_mask(estado_, cabeca->baseMods, cabeca->latchedMods, cabeca->lockedMods,
                                  xkb_layout_index_t(cabeca->baseGroup), xkb_layout_index_t(cabeca->latchedGroup),
                                  xkb_layout_index_t(cabeca->lockedGroup));
        }
        break;
    default:
        break;
    }
}

// Brings the keymap up to date before anything is read from it. The stale mark is cleared even
// when the reload fails, so a broken keymap is tried once per change and not at each key.
void TecladoXkb::ler(std::uint8_t keycode, Tecla& tecla) {
    // A failed reload keeps the old keymap: an old layout reads better than none.
    if (mapaVelho_ && !carregar()) mapaVelho_ = false;
    if (estado_ == nullptr) return;

    const auto ativo = [this](std::uint32_t indice) {
        // Effective includes modifiers held, latched and locked. The call returns a negative value
        // on error, hence the comparison with zero.
        return indice != XKB_MOD_INVALID && xkb_state_mod_index_is_active(estado_, indice, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    Modificadores m;
    if (ativo(indiceControl_)) m.inserir(Modificadores::control);
    if (ativo(indiceAlt_)) m.inserir(Modificadores::option);
    if (ativo(indiceShift_)) m.inserir(Modificadores::shift);
    if (ativo(indiceSuper_)) m.inserir(Modificadores::command);
    tecla.modificadores = m;

    const xkb_layout_index_t layout = xkb_state_key_get_layout(estado_, keycode);
    if (layout != XKB_LAYOUT_INVALID) {
        const xkb_keysym_t* simbolos = nullptr;
        // Level 0 is the key without Shift, so Shift+A gives base "a" while the typed text is "A".
        if (xkb_keymap_key_get_syms_by_level(mapa_, keycode, layout, 0, &simbolos) > 0) {
            std::array<char, 8> texto{};
            const int n = xkb_keysym_to_utf8(simbolos[0], texto.data(), texto.size());
            // xkb_keysym_to_utf8 counts the terminating NUL in its result, so 2 means one byte of
            // text. Zero or less means no character or no room.
            const std::string_view base(texto.data(), n > 1 ? std::size_t(n - 1) : 0);
            if (!base.empty() && !controle(primeiroPonto(base))) tecla.base.assign(base);
        }
    }

    std::array<char, 64> digitado{};
    const int n = xkb_state_key_get_utf8(estado_, keycode, digitado.data(), digitado.size());
    if (n > 0) {
        // Here n excludes the NUL and is the full length even when the text did not fit, so it is
        // capped at the 63 bytes the buffer can hold.
        const std::string_view texto(digitado.data(), std::min<std::size_t>(std::size_t(n), digitado.size() - 1));
        tecla.digitado.assign(texto.substr(0, limiteDeUnidades(texto)));
    }
}

std::optional<TecladoXkb::Repeticao> TecladoXkb::repeticao(std::uint8_t keycode) {
    if (controlesVelhos_) lerControles();
    // One bit per keycode, eight to a byte: keycode 38 is bit 6 of byte 4. The 32 bytes cover all
    // 256 values, so the index needs no check.
    if (!repete_ || (repetem_[keycode / 8] & (1u << (keycode % 8))) == 0) return std::nullopt;
    return Repeticao{atraso_, intervalo_};
}

// As the server decides: RepeatKeys on, SlowKeys off, the key's own bit set.
void TecladoXkb::lerControles() {
    Resposta<xcb_xkb_get_controls_reply_t> r(
        xcb_xkb_get_controls_reply(c_, xcb_xkb_get_controls(c_, xcb_xkb_device_spec_t(dispositivo_)), nullptr));
    // Unreadable, it repeats nothing and is asked again at the next key.
    repete_ = false;
    if (!r) return;
    // Cleared only once a reply is in hand, which is what makes a failed query repeat at the next
    // call.
    controlesVelhos_ = false;
    constexpr std::uint32_t repeticao = XCB_XKB_BOOL_CTRL_REPEAT_KEYS;
    constexpr std::uint32_t lentas = XCB_XKB_BOOL_CTRL_SLOW_KEYS;
    // Masking both bits and comparing with one tests that repeat is on and slow keys are off
    // together. An interval of zero counts as no repetition, so callers never get a repeat without
    // a gap.
    repete_ = (r->enabledControls & (repeticao | lentas)) == repeticao && r->repeatInterval > 0;
    atraso_ = std::chrono::milliseconds(r->repeatDelay);
    intervalo_ = std::chrono::milliseconds(r->repeatInterval);
    std::copy(std::begin(r->perKeyRepeat), std::end(r->perKeyRepeat), repetem_.begin());
}

}  // namespace tarvelo::x11
