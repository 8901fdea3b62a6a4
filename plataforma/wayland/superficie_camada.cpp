// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/wayland/superficie_camada.h"

#include "plataforma/wayland/camada.h"
#include "plataforma/wayland/conexao_wayland.h"
#include "prefs/diario.h"

#include <wayland-client.h>


#include <QPainter>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace tarvelo::wayland {

namespace {

// Paints an overlay over one output into shared memory and hands it to the compositor. mostrar
// only creates the layer surface; the size comes with the first configure, which makes the buffers
// and paints everything. From then on atualizar gathers what changed in sujo_, and pintar runs
// from the timer, the end of a frame or the release of a buffer. The listeners carry the object's
// address, so it must not move while its surface lives.
const zwlr_layer_surface_v1_listener ouvinteDaCamada{
    [](void* d, zwlr_layer_surface_v1* c, std::uint32_t s, std::uint32_t l, std::uint32_t a) {
        SuperficieCamada::configurar(d, c, s, l, a);
    },
    [](void* d, zwlr_layer_surface_v1* c) { SuperficieCamada::fechada(d, c); },
};
const wl_callback_listener ouvinteDoQuadro{[](void* d, wl_callback* c, std::uint32_t t) {
    SuperficieCamada::quadroFeito(d, c, t);
}};
const wl_buffer_listener ouvinteDoBuffer{[](void* d, wl_buffer* b) { SuperficieCamada::liberado(d, b); }};

}  // namespace

SuperficieCamada::SuperficieCamada(ConexaoWayland& conexao, std::uint32_t saida) : conexao_(conexao), saida_(saida) {
    // Single shot with no delay: several calls to atualizar in one turn of the event loop end in
    // one paint.
    pintura_.setSingleShot(true);
    pintura_.setInterval(0);
    QObject::connect(&pintura_, &QTimer::timeout, [this] { pintar(); });
    // Read here so that razaoDePixels can answer before mostrar; it stays 1 when the output is not
    // known.
    if (const ConexaoWayland::Saida* s = conexao_.saida(saida_)) escala_ = s->escala;
}

SuperficieCamada::~SuperficieCamada() { destruir(); }

// Does nothing when already shown. Anchored to all four edges with a size of 0x0, the surface
// leaves its size to the compositor, which sends it to configurar.
void SuperficieCamada::mostrar() {
    if (camada_.superficie != nullptr || conexao_.perdida() || conexao_.camadas() == nullptr) return;
    const ConexaoWayland::Saida* saida = conexao_.saida(saida_);
    if (saida == nullptr) return;
    // Fixed from here until the next mostrar, since the buffers are sized by it.
    escala_ = saida->escala;
    // The whole output, over panels too, never the keyboard.
    camada_ = Camada::criar(conexao_, saida->output, "tarvelo",
                            ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT,
                            0, 0, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE, escala_, ouvinteDaCamada, this);
}

void SuperficieCamada::esconder() {
    destruir();
    conexao_.enviar();
}

// Can be called again at no cost, as everything is reset. The frame callback goes first so that
// quadroFeito cannot run for a surface that is gone, and the surface goes before the buffers it
// may still show. tamanho_ is kept, which is why configurar also looks at configurada_.
void SuperficieCamada::destruir() {
    if (quadro_ != nullptr) wl_callback_destroy(quadro_);
    quadro_ = nullptr;
    camada_.destruir();
    soltarBuffers();
    configurada_ = false;
    sujo_ = {};
    pintura_.stop();
}

void SuperficieCamada::atualizar(const QRegion& sujo) {
    // Before the first configure tamanho_ is invalid and everything is dropped here; nothing is
    // lost, as that configure paints the whole surface.
    const QRegion dentro = sujo & QRect(QPoint(0, 0), tamanho_);
    if (dentro.isEmpty()) return;
    sujo_ += dentro;
    // With a frame pending no timer is needed: quadroFeito paints what has gathered.
    if (quadro_ == nullptr && !pintura_.isActive()) pintura_.start();
}

void SuperficieCamada::atualizarTudo() { atualizar(QRect(QPoint(0, 0), tamanho_)); }

void SuperficieCamada::configurar(void* dados, zwlr_layer_surface_v1* camada, std::uint32_t serial,
                                  std::uint32_t largura, std::uint32_t altura) {
    auto* s = static_cast<SuperficieCamada*>(dados);
    // The protocol wants the acknowledgement before the commit that answers this configure.
    zwlr_layer_surface_v1_ack_configure(camada, serial);
    const QSize tamanho{int(largura), int(altura)};
    // The same size again keeps the buffers. After a hide the size may match too, but destruir has
    // freed them, so configurada_ decides.
    if (tamanho != s->tamanho_ || !s->configurada_) {
        s->soltarBuffers();
        s->tamanho_ = tamanho;
        if (!s->criarBuffers()) {
            s->destruir();
            return;
        }
    }
    s->configurada_ = true;
    s->sujo_ = QRegion(QRect(QPoint(0, 0), s->tamanho_));
    if (s->quadro_ == nullptr) s->pintar();
}

void SuperficieCamada::fechada(void* dados, zwlr_layer_surface_v1*) {
    // The output went: Qt sees its screen go too, and the overlays are built again.
    static_cast<SuperficieCamada*>(dados)->destruir();
}

void SuperficieCamada::quadroFeito(void* dados, wl_callback* chamada, std::uint32_t) {
    auto* s = static_cast<SuperficieCamada*>(dados);
    wl_callback_destroy(chamada);
    // Cleared before painting, because pintar stores the next callback here.
    s->quadro_ = nullptr;
    if (!s->sujo_.isEmpty()) s->pintar();
}

void SuperficieCamada::liberado(void* dados, wl_buffer* buffer) {
    auto* s = static_cast<SuperficieCamada*>(dados);
    for (Buffer& b : s->buffers_) {
        if (b.buffer == buffer) b.ocupado = false;
    }
    // Taken up when pintar found both buffers busy and left sujo_ as it was. With a frame pending,
    // quadroFeito does it instead.
    if (s->quadro_ == nullptr && !s->sujo_.isEmpty()) s->pintar();
}

// At scale 2 an output of 1920x1080 points needs 3840x2160 pixels, 15360 bytes a row and 33177600
// bytes a buffer. On failure what was already made stays in buffers_, for the caller's destruir to
// free.
bool SuperficieCamada::criarBuffers() {
    if (tamanho_.isEmpty()) return false;
    const int largura = tamanho_.width() * escala_;
    const int altura = tamanho_.height() * escala_;
    const int passo = largura * 4;
    for (Buffer& b : buffers_) {
        b.bytes = std::size_t(passo) * std::size_t(altura);
        const int fd = memfd_create("tarvelo-camada", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, off_t(b.bytes)) < 0) {
            if (fd >= 0) close(fd);
            qCWarning(diario, "wayland: sem memória para a camada (%dx%d)", largura, altura);
            return false;
        }
        b.dados = mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (b.dados == MAP_FAILED) {
            // MAP_FAILED is not null, and soltarBuffers would try to unmap it.
            b.dados = nullptr;
            close(fd);
            return false;
        }
        wl_shm_pool* pool = wl_shm_create_pool(conexao_.shm(), fd, int(b.bytes));
        b.buffer = wl_shm_pool_create_buffer(pool, 0, largura, altura, passo, WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
        // The mapping and the pool's buffer keep the memory alive without the descriptor.
        close(fd);
        wl_buffer_add_listener(b.buffer, &ouvinteDoBuffer, this);
        // ARGB8888 in the compositor's words is premultiplied, 32 bits in native order: Qt's
        // premultiplied ARGB32 byte for byte.
        b.imagem = QImage(static_cast<uchar*>(b.dados), largura, altura, passo, QImage::Format_ARGB32_Premultiplied);
        // Lets painting use surface points: at scale 2 a 20x20 rectangle at 10,10 fills 40x40
        // pixels from 20,20.
        b.imagem.setDevicePixelRatio(escala_);
        b.imagem.fill(Qt::transparent);
        b.ocupado = false;
        b.atrasado = {};
    }
    return true;
}

void SuperficieCamada::soltarBuffers() {
    for (Buffer& b : buffers_) {
        // The image only borrows the mapped memory, so it goes before the unmapping.
        b.imagem = QImage();
        if (b.buffer != nullptr) wl_buffer_destroy(b.buffer);
        if (b.dados != nullptr) munmap(b.dados, b.bytes);
        b = Buffer{};
    }
}

void SuperficieCamada::pintar() {
    if (!configurada_ || camada_.superficie == nullptr || sujo_.isEmpty()) return;
    const auto livre = std::find_if(buffers_.begin(), buffers_.end(), [](const Buffer& b) { return !b.ocupado; });
    // Both wait on the compositor: its release paints what waits.
    if (livre == buffers_.end()) return;
    Buffer& b = *livre;
    // If R1 was painted in the first buffer and R2 comes next, the second buffer still lacks R1:
    // it paints R1 and R2, and the first is then noted as behind by R2.
    const QRegion regiao = sujo_ + b.atrasado;
    {
        QPainter painter(&b.imagem);
        for (const QRect& r : regiao) {
            // The clip keeps aoPintar inside this rectangle. Source mode truly clears the old
            // pixels; painting transparent over them would change nothing.
            painter.setClipRect(r);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(r, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            aoPintar(painter, r);
        }
    }
    wl_surface_attach(camada_.superficie, b.buffer, 0, 0);
    // Only sujo_, in surface points: the rest of `regiao` is already on the screen from the other
    // buffer.
    for (const QRect& r : sujo_) wl_surface_damage(camada_.superficie, r.x(), r.y(), r.width(), r.height());
    // Asked before the commit, since it takes effect with it.
    quadro_ = wl_surface_frame(camada_.superficie);
    wl_callback_add_listener(quadro_, &ouvinteDoQuadro, this);
    wl_surface_commit(camada_.superficie);
    b.ocupado = true;
    b.atrasado = {};
    for (Buffer& outro : buffers_) {
        if (&outro != &b) outro.atrasado += sujo_;
    }
    sujo_ = {};
    conexao_.enviar();
}

}  // namespace tarvelo::wayland
