// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/balao_gnome.h"

#include "plataforma/gnome/extensao_gnome.h"

#include <QByteArray>

#include <algorithm>

namespace tarvelo::gnome {

// Sends the balloon's picture to the Shell and keeps the arguments of the last call in ultimo_,
// which doubles as the visibility flag: mostrar fills it, esconder empties it, and changing the
// opacity or showing again does nothing while it is empty. A changed opacity is written into the
// stored list too, so mostrarDeNovo brings the balloon back as it last looked.
BalaoGnome::BalaoGnome(std::shared_ptr<ExtensaoGnome> extensao) : extensao_(std::move(extensao)) {}

BalaoGnome::~BalaoGnome() { esconder(); }

QList<QVariant> BalaoGnome::argumentos(const QImage& imagem, QPoint lugar, double opacidade) {
    // Byte order R, G, B, A whatever the machine's: the Shell reads it as one pixel format.
    const QImage rgba = imagem.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // A deep copy, so the bytes outlive rgba; it includes any row padding.
    const QByteArray bytes(reinterpret_cast<const char*>(rgba.constBits()), qsizetype(rgba.sizeInBytes()));
    return {bytes,
            uint(rgba.width()),
            uint(rgba.height()),
            uint(rgba.bytesPerLine()),
            lugar.x(),
            lugar.y(),
            std::clamp(opacidade, 0.0, 1.0)};
}

void BalaoGnome::mostrar(const QImage& imagem, QPoint lugar, double opacidade) {
    if (imagem.isNull()) {
        esconder();
        return;
    }
    ultimo_ = argumentos(imagem, lugar, opacidade);
    mostrarDeNovo();
}

void BalaoGnome::definirOpacidade(double opacidade) {
    if (ultimo_.isEmpty()) return;
    // Index 6 is where argumentos puts the opacity; the two must change together.
    ultimo_[6] = std::clamp(opacidade, 0.0, 1.0);
    extensao_->enviar(QStringLiteral("OpacidadeDoBalao"), {ultimo_[6]});
}

void BalaoGnome::esconder() {
    if (ultimo_.isEmpty()) return;
    ultimo_.clear();
    extensao_->enviar(QStringLiteral("EsconderBalao"), {});
}

void BalaoGnome::mostrarDeNovo() {
    if (!ultimo_.isEmpty()) extensao_->enviar(QStringLiteral("Balao"), ultimo_);
}

}  // namespace tarvelo::gnome
