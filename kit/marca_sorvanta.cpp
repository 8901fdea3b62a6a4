// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/marca_sorvanta.h"

#include <QSvgRenderer>
#include <QtGlobal>

namespace tarvelo::MarcaSorvanta {

namespace {

QSvgRenderer& carregar(const char* recurso) {
    auto* desenho = new QSvgRenderer(QString::fromLatin1(recurso));
    if (!desenho->isValid()) qFatal("marca da Sorvanta não decodifica: %s", recurso);
    desenho->setAspectRatioMode(Qt::KeepAspectRatio);
    return *desenho;
}

}  // namespace

// Made once on first use and kept for the whole run.
QSvgRenderer& clara() {
    static QSvgRenderer& desenho = carregar(":/ravessa/marca_clara.svg");
    return desenho;
}

QSvgRenderer& negativa() {
    static QSvgRenderer& desenho = carregar(":/ravessa/marca_negativa.svg");
    return desenho;
}

}  // namespace tarvelo::MarcaSorvanta
