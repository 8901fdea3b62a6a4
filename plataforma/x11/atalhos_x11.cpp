// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/atalhos_x11.h"

#include "plataforma/variantes_de_trava.h"
#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <QKeySequence>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace tarvelo::x11 {

namespace {

// Keysyms (X11/keysymdef.h) of the keys that carry the modifiers we look for.
constexpr std::uint32_t altEsquerdo = 0xffe9;
constexpr std::uint32_t altDireito = 0xffea;
constexpr std::uint32_t superEsquerdo = 0xffeb;
constexpr std::uint32_t superDireito = 0xffec;
constexpr std::uint32_t numLockSimbolo = 0xff7f;

constexpr std::uint32_t escape = 0xff1b;

// Printable ASCII keys type the keysym of their character; a letter is found by its
// lower-case keysym, which is what an unshifted key types.
std::optional<std::uint32_t> simboloDe(Qt::Key tecla) {
    if (tecla == Qt::Key_Escape) return escape;
    const auto codigo = std::uint32_t(tecla);
    if (codigo >= Qt::Key_A && codigo <= Qt::Key_Z) return codigo - Qt::Key_A + 'a';
    if (codigo >= 0x20 && codigo <= 0x7e) return codigo;
    return std::nullopt;
}

}  // namespace

AtalhosX11::AtalhosX11() = default;
AtalhosX11::~AtalhosX11() = default;

bool AtalhosX11::Teclado::tem(std::uint8_t tecla, std::uint32_t simbolo) const {
    if (tecla < primeira || simbolosPorTecla == 0) return false;
    const std::size_t inicio = std::size_t(tecla - primeira) * simbolosPorTecla;
    if (inicio + simbolosPorTecla > simbolos.size()) return false;
    const std::uint32_t* primeiro = simbolos.data() + inicio;
    const std::uint32_t* fim = primeiro + simbolosPorTecla;
    return std::find(primeiro, fim, simbolo) != fim;
}

std::optional<std::uint8_t> AtalhosX11::Teclado::teclaDe(std::uint32_t simbolo) const {
    if (simbolosPorTecla == 0) return std::nullopt;
    const std::size_t teclas = simbolos.size() / simbolosPorTecla;
    // The first two columns are the first group's plain and shifted levels: a letter of the
    // main layout wins over the same letter in a second layout.
    const std::size_t primeiroGrupo = std::min<std::size_t>(2, simbolosPorTecla);
    const auto procurar = [&](std::size_t de, std::size_t ate) -> std::optional<std::uint8_t> {
        for (std::size_t t = 0; t < teclas; ++t) {
            for (std::size_t coluna = de; coluna < ate; ++coluna) {
                if (simbolos[t * simbolosPorTecla + coluna] == simbolo) return std::uint8_t(primeira + t);
            }
        }
        return std::nullopt;
    };
    if (const std::optional<std::uint8_t> tecla = procurar(0, primeiroGrupo)) return tecla;
    return procurar(primeiroGrupo, simbolosPorTecla);
}

std::optional<AtalhosX11::Teclado> AtalhosX11::lerTeclado() const {
    xcb_connection_t* c = conexao_->xcb();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const auto quantas = std::uint8_t(setup->max_keycode - setup->min_keycode + 1);
    Resposta<xcb_get_keyboard_mapping_reply_t> mapa(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, quantas), nullptr));
    Resposta<xcb_get_modifier_mapping_reply_t> modificadores(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!mapa || !modificadores) return std::nullopt;

    Teclado teclado;
    teclado.primeira = setup->min_keycode;
    teclado.simbolosPorTecla = mapa->keysyms_per_keycode;
    const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(mapa.get());
    teclado.simbolos.assign(simbolos, simbolos + xcb_get_keyboard_mapping_keysyms_length(mapa.get()));

    // Shift, Lock and Control are fixed; Alt, Super and NumLock sit on whichever of Mod1 to
    // Mod5 the keymap gives them.
    const xcb_keycode_t* teclas = xcb_get_modifier_mapping_keycodes(modificadores.get());
    const int porModificador = modificadores->keycodes_per_modifier;
    for (int indice = 3; indice < 8; ++indice) {
        const auto mascara = std::uint16_t(1u << indice);
        for (int i = 0; i < porModificador; ++i) {
            const xcb_keycode_t tecla = teclas[indice * porModificador + i];
            if (tecla == 0) continue;
            if (teclado.alt == 0 && (teclado.tem(tecla, altEsquerdo) || teclado.tem(tecla, altDireito))) {
                teclado.alt = mascara;
            }
            if (teclado.super == 0 && (teclado.tem(tecla, superEsquerdo) || teclado.tem(tecla, superDireito))) {
                teclado.super = mascara;
            }
            if (teclado.numLock == 0 && teclado.tem(tecla, numLockSimbolo)) teclado.numLock = mascara;
        }
    }
    // The usual places, for a keymap that does not say.
    if (teclado.alt == 0) teclado.alt = XCB_MOD_MASK_1;
    if (teclado.super == 0) teclado.super = XCB_MOD_MASK_4;
    if (teclado.numLock == 0) teclado.numLock = XCB_MOD_MASK_2;
    return teclado;
}

int AtalhosX11::preparar() {
    if (conexao_) return 0;
    QString erro;
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrir(erro);
    if (!conexao) {
        qCWarning(diario, "atalhos indisponíveis: %s", qPrintable(erro));
        return semConexao;
    }
    conexao_ = std::move(conexao);
    std::optional<Teclado> teclado = lerTeclado();
    if (!teclado) {
        qCWarning(diario, "atalhos indisponíveis: o servidor X não deu o mapa do teclado");
        conexao_.reset();
        return semConexao;
    }
    teclado_ = std::move(*teclado);
    // Key presses of our grabs and MappingNotify come without selecting anything.
    conexao_->aoLer([this] { escoar(); });
    return 0;
}

std::uint16_t AtalhosX11::relevantes() const {
    return std::uint16_t(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | teclado_.alt | teclado_.super);
}

std::optional<AtalhosX11::Pega> AtalhosX11::traduzir(QKeyCombination combinacao) const {
    const std::optional<std::uint32_t> simbolo = simboloDe(combinacao.key());
    if (!simbolo) return std::nullopt;
    const std::optional<std::uint8_t> tecla = teclado_.teclaDe(*simbolo);
    if (!tecla) return std::nullopt;
    const Qt::KeyboardModifiers qt = combinacao.keyboardModifiers();
    std::uint16_t mascara = 0;
    if (qt.testFlag(Qt::ShiftModifier)) mascara |= XCB_MOD_MASK_SHIFT;
    if (qt.testFlag(Qt::ControlModifier)) mascara |= XCB_MOD_MASK_CONTROL;
    if (qt.testFlag(Qt::AltModifier)) mascara |= teclado_.alt;
    // Qt's Meta is the Super key on X11.
    if (qt.testFlag(Qt::MetaModifier)) mascara |= teclado_.super;
    return Pega{combinacao, *tecla, mascara, teclado_.numLock};
}

int AtalhosX11::tomar(const Pega& pega) {
    xcb_connection_t* c = conexao_->xcb();
    const auto travas = [&](std::uint8_t variante) {
        std::uint16_t m = pega.modificadores;
        if (variante & VariantesDeTrava::numLock) m |= pega.numLock;
        if (variante & VariantesDeTrava::capsLock) m |= XCB_MOD_MASK_LOCK;
        return m;
    };
    const int status = VariantesDeTrava::tomarTodas(
        [&](std::uint8_t variante) {
            // Asynchronous modes: the keyboard never freezes while a grab is active.
            Resposta<xcb_generic_error_t> falha(xcb_request_check(
                c, xcb_grab_key_checked(c, 0, conexao_->raiz(), travas(variante), pega.tecla,
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
            if (falha) return int(falha->error_code);
            // A broken connection answers no error at all.
            return conexao_->comErro() ? semConexao : 0;
        },
        [&](std::uint8_t variante) { xcb_ungrab_key(c, pega.tecla, conexao_->raiz(), travas(variante)); });
    xcb_flush(c);
    return status;
}

void AtalhosX11::soltar(const Pega& pega) {
    if (pega.tecla == 0) return;
    xcb_connection_t* c = conexao_->xcb();
    for (const std::uint8_t variante : VariantesDeTrava::todas) {
        std::uint16_t m = pega.modificadores;
        if (variante & VariantesDeTrava::numLock) m |= pega.numLock;
        if (variante & VariantesDeTrava::capsLock) m |= XCB_MOD_MASK_LOCK;
        xcb_ungrab_key(c, pega.tecla, conexao_->raiz(), m);
    }
    xcb_flush(c);
    // Its release may now go to the focused window instead of us.
    apertadas_.erase(pega.tecla);
}

int AtalhosX11::registrar(std::uint32_t numero, QKeyCombination combinacao) {
    if (!conexao_) return semConexao;
    desregistrar(numero);
    // The server lets a client grab what it holds already, and the second release would
    // then take the first one's grab with it: ours count as taken, like another client's.
    if (std::any_of(pegas_.begin(), pegas_.end(), [&](const auto& p) { return p.second.combinacao == combinacao; })) {
        return XCB_ACCESS;
    }
    const std::optional<Pega> pega = traduzir(combinacao);
    if (!pega) return semTecla;
    if (const int status = tomar(*pega); status != 0) return status;
    pegas_[numero] = *pega;
    return 0;
}

void AtalhosX11::desregistrar(std::uint32_t numero) {
    const auto pega = pegas_.find(numero);
    if (pega == pegas_.end()) return;
    if (conexao_) soltar(pega->second);
    pegas_.erase(pega);
}

std::optional<std::uint8_t> AtalhosX11::teclaDe(std::uint32_t numero) const {
    const auto pega = pegas_.find(numero);
    if (pega == pegas_.end() || pega->second.tecla == 0) return std::nullopt;
    return pega->second.tecla;
}

void AtalhosX11::escoar() {
    if (!conexao_) return;
    std::vector<std::uint32_t> apertos;
    bool mapaMudou = false;
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        switch (evento->response_type & 0x7f) {
        case XCB_KEY_PRESS: {
            const auto* tecla = reinterpret_cast<const xcb_key_press_event_t*>(evento);
            const auto estado = std::uint16_t(tecla->state & relevantes());
            for (const auto& [numero, pega] : pegas_) {
                if (pega.tecla != tecla->detail || pega.modificadores != estado) continue;
                const auto solta = soltas_.find(tecla->detail);
                const bool repeticao = apertadas_.contains(tecla->detail) ||
                                       (solta != soltas_.end() && solta->second == tecla->time);
                apertadas_.insert(tecla->detail);
                if (!repeticao) apertos.push_back(numero);
                break;
            }
            break;
        }
        case XCB_KEY_RELEASE: {
            const auto* tecla = reinterpret_cast<const xcb_key_release_event_t*>(evento);
            apertadas_.erase(tecla->detail);
            soltas_[tecla->detail] = tecla->time;
            break;
        }
        case XCB_MAPPING_NOTIFY: {
            const auto* aviso = reinterpret_cast<const xcb_mapping_notify_event_t*>(evento);
            if (aviso->request != XCB_MAPPING_POINTER) mapaMudou = true;
            break;
        }
        default: break;
        }
        std::free(evento);
    }
    if (conexao_->comErro()) {
        qCWarning(diario, "atalhos perderam a conexão com o servidor X");
        conexao_.reset();
        return;
    }
    // A layout switch comes as several notifications: one pass for the whole batch.
    if (mapaMudou) refazer();
    for (const std::uint32_t numero : apertos) aoApertar(numero);
}

void AtalhosX11::refazer() {
    std::optional<Teclado> teclado = lerTeclado();
    if (!teclado) return;
    teclado_ = std::move(*teclado);
    apertadas_.clear();
    soltas_.clear();
    int refeitas = 0;
    for (auto& entrada : pegas_) {
        Pega& pega = entrada.second;
        std::optional<Pega> nova = traduzir(pega.combinacao);
        // A layout without the letter (a Cyrillic one, say) keeps the key where it was.
        if (!nova && pega.tecla != 0) continue;
        if (nova && nova->tecla == pega.tecla && nova->modificadores == pega.modificadores &&
            nova->numLock == pega.numLock) {
            continue;
        }
        soltar(pega);
        pega.tecla = 0;
        if (!nova) continue;
        if (const int status = tomar(*nova); status != 0) {
            qCWarning(diario, "atalho %s: não refeito após a mudança do teclado (%d)",
                      qPrintable(QKeySequence(pega.combinacao).toString(QKeySequence::NativeText)), status);
            continue;
        }
        pega = *nova;
        ++refeitas;
    }
    if (refeitas > 0) qCInfo(diario, "atalhos: %d refeitos para o novo mapa do teclado", refeitas);
}

}  // namespace tarvelo::x11
