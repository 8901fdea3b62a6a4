// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/conexao_x11.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QSysInfo>

#include <xcb/xinput.h>

#include <cstdlib>
#include <utility>

namespace tarvelo::x11 {

std::unique_ptr<ConexaoX11> ConexaoX11::abrir(QString& erro) {
    int numeroDaTela = 0;
    xcb_connection_t* xcb = xcb_connect(nullptr, &numeroDaTela);
    // xcb_connect never returns null: a failed connection is an object in the error state.
    if (const int codigo = xcb_connection_has_error(xcb); codigo != 0) {
        erro = QStringLiteral("sem conexão com o servidor X (erro %1)").arg(codigo);
        xcb_disconnect(xcb);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < numeroDaTela && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem == 0) {
        erro = QStringLiteral("a tela X %1 não existe").arg(numeroDaTela);
        xcb_disconnect(xcb);
        return nullptr;
    }
    return std::unique_ptr<ConexaoX11>(new ConexaoX11(xcb, numeroDaTela, it.data->root));
}

std::unique_ptr<ConexaoX11> ConexaoX11::abrirComXInput2(std::uint16_t versaoMenor, std::uint8_t& opcode,
                                                        QString& erro) {
    std::unique_ptr<ConexaoX11> conexao = abrir(erro);
    if (!conexao) return nullptr;
    xcb_connection_t* c = conexao->xcb();
    const xcb_query_extension_reply_t* extensao = xcb_get_extension_data(c, &xcb_input_id);
    if (extensao == nullptr || extensao->present == 0) {
        erro = QStringLiteral("o servidor X não tem XInput");
        return nullptr;
    }
    Resposta<xcb_input_xi_query_version_reply_t> versao(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, versaoMenor), nullptr));
    if (!versao || versao->major_version < 2) {
        erro = QStringLiteral("o servidor X não tem XInput 2");
        return nullptr;
    }
    opcode = extensao->major_opcode;
    return conexao;
}

ConexaoX11::ConexaoX11(xcb_connection_t* xcb, int numeroDaTela, xcb_window_t raiz)
    : xcb_(xcb), numeroDaTela_(numeroDaTela), raiz_(raiz) {}

ConexaoX11::~ConexaoX11() {
    // The notifier must stop watching before its descriptor is closed, and it may be
    // the very object whose signal is running now (a callback that stops listening).
    if (notificador_) {
        notificador_->setEnabled(false);
        if (lendo_ > 0) {
            notificador_.release()->deleteLater();
        } else {
            notificador_.reset();
        }
    }
    std::free(guardado_);
    xcb_disconnect(xcb_);
}

bool ConexaoX11::comErro() const { return xcb_connection_has_error(xcb_) != 0; }

void ConexaoX11::aoLer(std::function<void()> leitor) {
    leitor_ = std::move(leitor);
    if (!notificador_) {
        notificador_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb_), QSocketNotifier::Read);
        QObject::connect(notificador_.get(), &QSocketNotifier::activated, [this] { ler(); });
        notificador_->setEnabled(acordar_ && !pausado_);
    }
}

xcb_generic_event_t* ConexaoX11::proximoEvento() {
    if (guardado_ != nullptr) return std::exchange(guardado_, nullptr);
    // Takes xcb's queue first, then reads the socket without blocking.
    return xcb_poll_for_event(xcb_);
}

void ConexaoX11::pausar() {
    pausado_ = true;
    if (notificador_) notificador_->setEnabled(false);
}

void ConexaoX11::retomar() {
    if (!pausado_) return;
    pausado_ = false;
    if (notificador_ && !comErro()) notificador_->setEnabled(acordar_);
    ler();
}

void ConexaoX11::acordarAoChegar(bool sim) {
    if (acordar_ == sim) return;
    acordar_ = sim;
    if (notificador_ && !pausado_ && !comErro()) notificador_->setEnabled(sim);
}

void ConexaoX11::ler() {
    // A deferred read may still come while paused: what waits is read on resuming.
    if (pausado_) return;
    if (comErro() && notificador_) {
        // A closed socket stays readable forever: stop listening instead of spinning.
        notificador_->setEnabled(false);
    }
    // A copy: the reader may destroy this connection, and with it `leitor_`.
    auto leitor = leitor_;
    if (!leitor) return;
    const std::weak_ptr<const bool> vivo = vivo_;
    ++lendo_;
    leitor();
    if (vivo.expired()) return;
    --lendo_;
    // A reply the reader waited for may have pulled new events into xcb's queue, where
    // the socket notifier cannot see them: read again once the loop has had its turn.
    if (guardado_ == nullptr && !comErro()) guardado_ = xcb_poll_for_queued_event(xcb_);
    if (guardado_ != nullptr && !pausado_) lerMaisTarde();
}

void ConexaoX11::lerMaisTarde() {
    if (adiado_ || QCoreApplication::instance() == nullptr) return;
    adiado_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, vivo = std::weak_ptr<const bool>(vivo_)] {
            if (vivo.expired()) return;
            adiado_ = false;
            ler();
        },
        Qt::QueuedConnection);
}

bool pixelsComoOsNossos(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t profundidade) {
    if (profundidade != 24 && profundidade != 32) return false;
    const auto ordem = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != ordem) return false;
    bool formato = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f)) {
        if (f.data->depth == profundidade) formato = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    }
    if (!formato) return false;
    for (auto tela = xcb_setup_roots_iterator(setup); tela.rem > 0; xcb_screen_next(&tela)) {
        for (auto d = xcb_screen_allowed_depths_iterator(tela.data); d.rem > 0; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual) continue;
                return d.data->depth == profundidade && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
            }
        }
    }
    return false;
}

}  // namespace tarvelo::x11
