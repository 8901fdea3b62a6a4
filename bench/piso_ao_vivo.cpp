// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The least a screen-recording tool pays to show a region of the screen magnified live: at
// every display frame the region is read with the X server's shared-memory image
// (xcb_shm_get_image) and scaled, pixels kept square, to the size it is shown at. The floor the
// zoom's live mode is measured against, beside it in bench/desempenho.sh.
//
//   piso_ao_vivo X Y WIDTH HEIGHT FACTOR FRAMES
#include <QImage>
#include <QPainter>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT FACTOR FRAMES\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int largura = std::atoi(argv[3]), altura = std::atoi(argv[4]);
    const double fator = std::atof(argv[5]);
    const int quadros = std::atoi(argv[6]);
    if (largura <= 0 || altura <= 0 || fator < 1 || quadros <= 0) return 2;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::size_t bytes = std::size_t(largura) * std::size_t(altura) * 4;
    const int shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    auto* dados = static_cast<unsigned char*>(shmat(shmid, nullptr, 0));
    const xcb_shm_seg_t segmento = xcb_generate_id(c);
    xcb_generic_error_t* erro = xcb_request_check(c, xcb_shm_attach_checked(c, segmento, std::uint32_t(shmid), 0));
    shmctl(shmid, IPC_RMID, nullptr);
    if (erro != nullptr) {
        std::fprintf(stderr, "the X server did not attach the shared memory\n");
        return 1;
    }

    const QImage fonte(dados, largura, altura, largura * 4, QImage::Format_RGB32);
    QImage alvo(int(largura * fator), int(altura * fator), QImage::Format_RGB32);
    const auto quadro = std::chrono::microseconds(16667);
    auto proximo = std::chrono::steady_clock::now();
    for (int i = 0; i < quadros; ++i) {
        xcb_shm_get_image_reply_t* imagem = xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, raiz, std::int16_t(x), std::int16_t(y), std::uint16_t(largura),
                              std::uint16_t(altura), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segmento, 0),
            nullptr);
        if (imagem == nullptr) return 1;
        std::free(imagem);
        // The scaling Qt does without smoothing, as the zoom's own.
        QPainter(&alvo).drawImage(QRectF(alvo.rect()), fonte, QRectF(fonte.rect()));
        proximo += quadro;
        std::this_thread::sleep_until(proximo);
    }
    xcb_shm_detach(c, segmento);
    shmdt(dados);
    xcb_disconnect(c);
    std::printf("%d\n", quadros);
    return 0;
}
