// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/destaque_gnome.h"

#include "core/geometria.h"
#include "plataforma/coordenadas.h"
#include "plataforma/gnome/extensao_gnome.h"

#include <QPoint>

namespace tarvelo::gnome {

namespace {

// Draws the pointer highlight and the click ripple through calls to the extension that wait for no
// answer. Points are converted to Qt's space and rounded to whole coordinates, colours are split
// into r, g and b, and Geometria gives the radius and line width. visivel_ records that a
// highlight was asked for, so esconder, which the destructor also runs, sends Apagar once per
// showing and not when nothing was drawn.
QString nomeDoEstilo(Estilo e) {
    switch (e) {
        case Estilo::anel: return QStringLiteral("anel");
        case Estilo::disco: return QStringLiteral("disco");
        case Estilo::holofote: return QStringLiteral("holofote");
    }
    return QStringLiteral("anel");
}

QPoint noPalco(Ponto p) { return coordenadas::paraQt(p).toPoint(); }

}  // namespace

DestaqueGnome::DestaqueGnome(std::shared_ptr<ExtensaoGnome> extensao) : extensao_(std::move(extensao)) {}

DestaqueGnome::~DestaqueGnome() { esconder(); }

void DestaqueGnome::desenhar(Ponto ponto, Estilo estilo, CorClaranto cor, Tamanho tamanho) {
    const QPoint p = noPalco(ponto);
    const Rgb c = rgb(cor);
    visivel_ = true;
    extensao_->enviar(QStringLiteral("Destacar"), {p.x(), p.y(), nomeDoEstilo(estilo), c.r, c.g, c.b,
                                                    Geometria::raio(estilo, tamanho), Geometria::traco(tamanho)});
}

// Leaves visivel_ alone: a ripple without a highlight gives esconder nothing to send.
void DestaqueGnome::mostrarClique(Ponto ponto, CorClaranto cor, Tamanho tamanho) {
    const QPoint p = noPalco(ponto);
    const Rgb c = rgb(cor);
    // The ripple starts at six tenths of the ring, as the overlays draw it.
    extensao_->enviar(QStringLiteral("Onda"), {p.x(), p.y(), c.r, c.g, c.b, 0.6 * Geometria::raio(Estilo::anel, tamanho),
                                                Geometria::traco(tamanho)});
}

void DestaqueGnome::esconder() {
    if (!visivel_) return;
    visivel_ = false;
    extensao_->enviar(QStringLiteral("Apagar"), {});
}

}  // namespace tarvelo::gnome
