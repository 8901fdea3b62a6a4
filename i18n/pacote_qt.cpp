// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/pacote_qt.h"

#include <QCoreApplication>
#include <QString>

namespace tarvelo {

std::string PacoteQt::traduzir(std::string_view chave) const {
    // translate() reads a terminated string; a view need not be one.
    const std::string terminada(chave);
    return QCoreApplication::translate("tarvelo", terminada.c_str()).toStdString();
}

}  // namespace tarvelo
