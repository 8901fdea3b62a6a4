// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/icone_gnome.h"

#include "plataforma/gnome/extensao_gnome.h"

#include <QBuffer>

namespace tarvelo::gnome {

// Encodes the icon as PNG and sends it with its tooltip only when either differs from the last
// pair, which is kept so that mostrarDeNovo can send it again.
IconeGnome::IconeGnome(std::shared_ptr<ExtensaoGnome> extensao) : extensao_(std::move(extensao)) {}

void IconeGnome::mostrar(const QImage& imagem, const QString& dica) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    if (png == png_ && dica == dica_) return;
    png_ = png;
    dica_ = dica;
    mostrarDeNovo();
}

void IconeGnome::mostrarDeNovo() {
    if (!png_.isEmpty()) extensao_->enviar(QStringLiteral("Icone"), {png_, dica_});
}

}  // namespace tarvelo::gnome
