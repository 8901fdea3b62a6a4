// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/pintura_direta_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace tarvelo::x11 {

namespace {

// Segments grow in these steps, so a balloon that widens by a letter rarely needs a new one.
constexpr std::size_t passoDoSegmento = 64 * 1024;

}  // namespace

PinturaDiretaX11::PinturaDiretaX11() = default;

PinturaDiretaX11::~PinturaDiretaX11() { desconectar(); }

// Works in a fixed order: drain the server's events, prepare the window's GC, take a free segment,
// draw into its memory and queue the put. False means this call put nothing, while true also
// covers an area with no pixels inside the window.
bool PinturaDiretaX11::pintar(QWidget& janela, const QRect& area, const std::function<void(QPainter&)>& desenhar) {
    if (indisponivel_) return false;
    // Never made here: a window without its native one is not on the screen.
    const auto id = static_cast<xcb_window_t>(janela.internalWinId());
    if (id == XCB_NONE) return false;
    if (!conexao_ && !conectar()) return false;
    // Must come before segmentoLivre, since the completions read here are what make a segment free
    // again.
    escoar();
    // A lost connection is given up for good: with indisponivel_ set, later calls return at the
    // top and never reconnect.
    if (conexao_->comErro()) {
        qCWarning(diario, "pintura direta indisponível: a conexão com o servidor X caiu");
        desconectar();
        indisponivel_ = true;
        return false;
    }
    if (!prepararJanela(id)) return false;

    // The rounding goes outwards so partly covered pixels are included, then the window's bounds
    // clip it: at scale 1.25, a 5-point area starting at 10 spans 12.5 to 18.75 and becomes pixels
    // 12 to 18, 7 wide.
    const qreal escala = janela.devicePixelRatioF();
    const QRect dispositivo = QRectF(QPointF(area.topLeft()) * escala, QSizeF(area.size()) * escala).toAlignedRect() &
                              QRect(QPoint(), (QSizeF(janela.size()) * escala).toSize());
    if (dispositivo.isEmpty()) return true;
    const std::size_t bytes = std::size_t(dispositivo.width()) * 4 * std::size_t(dispositivo.height());
    Segmento* s = segmentoLivre(bytes);
    if (s == nullptr) return false;

    // The image only wraps the segment's memory, so whatever is painted is already where the
    // server will read it.
    QImage imagem(s->dados, dispositivo.width(), dispositivo.height(), dispositivo.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(escala);
    // A reused segment still holds an earlier frame.
    imagem.fill(Qt::transparent);
    {
        QPainter painter(&imagem);
        // Lets `desenhar` use the window's own coordinates. The offset comes from the rounded
        // pixel corner, not from `area`: pixel 12 at scale 1.25 is a shift of 9.6 points.
        painter.translate(-QPointF(dispositivo.topLeft()) / escala);
        desenhar(painter);
    }
    xcb_connection_t* c = conexao_->xcb();
    const auto largura = static_cast<std::uint16_t>(dispositivo.width());
    const auto altura = static_cast<std::uint16_t>(dispositivo.height());
    // The request is not checked, which would cost a round trip; a failure comes back later as an
    // error that escoar matches by sequence number.
    const xcb_void_cookie_t pedido =
        xcb_shm_put_image(c, id, gc_, largura, altura, 0, 0, largura, altura, static_cast<std::int16_t>(dispositivo.x()),
                          static_cast<std::int16_t>(dispositivo.y()), profundidade_, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          1 /* a completion event when read */, s->id, 0);
    s->emUso = true;
    // Errors carry only the low 16 bits of the sequence, so the same part is kept for comparing.
    s->sequencia = static_cast<std::uint16_t>(pedido.sequence);
    xcb_flush(c);
    return true;
}

bool PinturaDiretaX11::conectar() {
    QString erro;
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrir(erro);
    if (conexao) {
        xcb_connection_t* c = conexao->xcb();
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
        Resposta<xcb_shm_query_version_reply_t> versao(
            shm != nullptr && shm->present != 0 ? xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr)
                                                : nullptr);
        if (versao) {
            primeiroEventoShm_ = shm->first_event;
            conexao_ = std::move(conexao);
            return true;
        }
        erro = QStringLiteral("o servidor X não tem imagens compartilhadas (MIT-SHM)");
    }
    qCWarning(diario, "pintura direta indisponível: %s", qPrintable(erro));
    indisponivel_ = true;
    return false;
}

void PinturaDiretaX11::desconectar() {
    if (!conexao_) return;
    // Detaching needs the connection, so the segments go before it is reset.
    for (Segmento& s : segmentos_) liberar(s);
    // Closing the connection frees the GC on the server.
    conexao_.reset();
    janela_ = XCB_NONE;
    gc_ = XCB_NONE;
}

void PinturaDiretaX11::escoar() {
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        // The top bit only marks events sent by another client; the rest is the type.
        const std::uint8_t tipo = evento->response_type & 0x7f;
        if (tipo == primeiroEventoShm_ + XCB_SHM_COMPLETION) {
            const auto* fim = reinterpret_cast<const xcb_shm_completion_event_t*>(evento);
            for (Segmento& s : segmentos_) {
                if (s.emUso && s.id == fim->shmseg) s.emUso = false;
            }
        } else if (evento->response_type == 0) {
            // A put that failed reads nothing; the window is gone or no longer what it was.
            const auto* falha = reinterpret_cast<const xcb_generic_error_t*>(evento);
            // No completion follows a failed put, so without this the segment would stay in use.
            for (Segmento& s : segmentos_) {
                if (s.emUso && s.sequencia == falha->sequence) s.emUso = false;
            }
            if (gc_ != XCB_NONE) xcb_free_gc(conexao_->xcb(), gc_);
            // Forgetting the window makes the next prepararJanela query it again, even if its id
            // is the same.
            janela_ = XCB_NONE;
            gc_ = XCB_NONE;
        }
        std::free(evento);
    }
}

bool PinturaDiretaX11::prepararJanela(xcb_window_t janela) {
    // A null GC beside a matching id is the mark of a window already refused.
    if (janela == janela_) return gc_ != XCB_NONE;
    xcb_connection_t* c = conexao_->xcb();
    if (gc_ != XCB_NONE) xcb_free_gc(c, gc_);
    janela_ = janela;
    gc_ = XCB_NONE;
    Resposta<xcb_get_geometry_reply_t> geometria(xcb_get_geometry_reply(c, xcb_get_geometry(c, janela), nullptr));
    Resposta<xcb_get_window_attributes_reply_t> atributos(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, janela), nullptr));
    // Remembered as refused too: the same window is not asked about again.
    if (!geometria || !atributos || !pixelsComoOsNossos(xcb_get_setup(c), atributos->visual, geometria->depth))
        return false;
    profundidade_ = geometria->depth;
    gc_ = xcb_generate_id(c);
    const std::uint32_t semExposicoes = 0;
    xcb_create_gc(c, gc_, janela, XCB_GC_GRAPHICS_EXPOSURES, &semExposicoes);
    return true;
}

// Searches from the segment after the last one handed out, so the two alternate. Null when both
// are still being read or a larger one cannot be made; it never waits.
PinturaDiretaX11::Segmento* PinturaDiretaX11::segmentoLivre(std::size_t tamanho) {
    for (std::size_t i = 0; i < segmentos_.size(); ++i) {
        Segmento& s = segmentos_[(proximo_ + i) % segmentos_.size()];
        if (s.emUso) continue;
        if (s.tamanho < tamanho) {
            liberar(s);
            // Rounds up to whole steps: a 300 by 100 image needs 120000 bytes and gets 131072, two
            // steps of 65536. On failure the slot stays empty with size 0, so a later call tries
            // again.
            if (!criar(s, (tamanho + passoDoSegmento - 1) / passoDoSegmento * passoDoSegmento)) return nullptr;
        }
        proximo_ = (proximo_ + i + 1) % segmentos_.size();
        return &s;
    }
    return nullptr;
}

bool PinturaDiretaX11::criar(Segmento& s, std::size_t tamanho) {
    const int shmid = shmget(IPC_PRIVATE, tamanho, IPC_CREAT | 0600);
    if (shmid < 0) return false;
    void* dados = shmat(shmid, nullptr, 0);
    // shmat reports failure as -1, not null.
    if (dados == reinterpret_cast<void*>(-1)) {
        shmctl(shmid, IPC_RMID, nullptr);
        return false;
    }
    xcb_connection_t* c = conexao_->xcb();
    const xcb_shm_seg_t id = xcb_generate_id(c);
    // Waits for the server's answer, so its attachment is settled before the segment is marked for
    // removal. The last argument attaches it read-only on the server's side.
    Resposta<xcb_generic_error_t> falha(xcb_request_check(c, xcb_shm_attach_checked(c, id, shmid, 1)));
    // Gone for good once both sides let go of it, even should we be killed.
    shmctl(shmid, IPC_RMID, nullptr);
    if (falha) {
        shmdt(dados);
        // A server on another machine cannot see our memory.
        qCWarning(diario, "pintura direta indisponível: o servidor X não anexou a memória (erro %d)",
                  int(falha->error_code));
        indisponivel_ = true;
        return false;
    }
    s.id = id;
    s.dados = static_cast<std::uint8_t*>(dados);
    s.tamanho = tamanho;
    s.emUso = false;
    return true;
}

// An unfinished put is not cut short: the server handles a connection's requests in order, so it
// comes before the detach, and our shmdt leaves the server's mapping alone. Clearing the slot
// makes a second call do nothing.
void PinturaDiretaX11::liberar(Segmento& s) {
    if (s.dados == nullptr) return;
    xcb_shm_detach(conexao_->xcb(), s.id);
    xcb_flush(conexao_->xcb());
    shmdt(s.dados);
    s = Segmento{};
}

}  // namespace tarvelo::x11
