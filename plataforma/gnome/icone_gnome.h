// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/icone_no_desktop.h"

#include <QByteArray>

#include <memory>

namespace tarvelo::gnome {

class ExtensaoGnome;

// Our icon in GNOME Shell's top bar, shown by the extension.
class IconeGnome final : public IconeNoDesktop {
public:
    explicit IconeGnome(std::shared_ptr<ExtensaoGnome> extensao);
    void mostrar(const QImage& imagem, const QString& dica) override;
    // Gives the extension the last picture again (it came back without it).
    void mostrarDeNovo();

private:
    std::shared_ptr<ExtensaoGnome> extensao_;
    // What was sent last: the timer asks again with the same picture many times.
    QByteArray png_;
    QString dica_;
};

}  // namespace tarvelo::gnome
