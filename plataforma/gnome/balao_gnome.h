// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/balao_no_desktop.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace tarvelo::gnome {

class ExtensaoGnome;

// The keystroke balloon shown by GNOME Shell through our extension, in an actor that is not
// reactive: the native window under it keeps the pointer and every click.
class BalaoGnome final : public BalaoNoDesktop {
public:
    explicit BalaoGnome(std::shared_ptr<ExtensaoGnome> extensao);
    ~BalaoGnome() override;

    std::string_view nome() const override { return "gnome"; }
    void mostrar(const QImage& imagem, QPoint lugar, double opacidade) override;
    void definirOpacidade(double opacidade) override;
    void esconder() override;
    // Shows again what showed (the extension came back without it).
    void mostrarDeNovo();

    // The arguments of the extension's Balao call: premultiplied RGBA bytes, width, height,
    // bytes per row, the top-left corner and the opacity.
    static QList<QVariant> argumentos(const QImage& imagem, QPoint lugar, double opacidade);

private:
    std::shared_ptr<ExtensaoGnome> extensao_;
    // What shows, kept to give it again; empty while hidden.
    QList<QVariant> ultimo_;
};

}  // namespace tarvelo::gnome
