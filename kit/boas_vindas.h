// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/app_da_frente.h"

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>

#include <vector>

namespace tarvelo {

// The welcome window of any product: a coloured band with a code line, the name in the brand
// typeface, a pitch and the application icon; three cards pairing a hotkey with what it does;
// a hint; a footer with the maker's mark, the version line and a start button. At most one
// exists; closing it hands the focus back to the application that had it before. Main thread.
namespace BoasVindas {

struct Gesto {
    QString tecla;
    QString descricao;
    friend bool operator==(const Gesto&, const Gesto&) = default;
};

struct Conteudo {
    QString titulo;  // the window's title
    QColor cor;      // the band
    QString nome;
    QString codigo;
    QString frase;
    std::vector<Gesto> gestos;  // at most the first three are shown
    QString dica;
    QString versao;
    QString botao;
    friend bool operator==(const Conteudo&, const Conteudo&) = default;
};

// The kit's colours.
QColor osso();    // window background, texts on the band, key labels' text
QColor preto();   // key labels' background, card texts, the start button
QColor campo();   // hint and footer
QColor faixa();   // the card strip
QColor cartao();  // each card

// The content's size in device-independent pixels.
inline constexpr int largura = 520;
inline constexpr int altura = 364;

// The copyright line of the footer when the application gives none.
inline constexpr const char* copyrightPadrao = "© Sorvanta";

// The start button: square, filled with `fundo` (80 % while pressed), its title in `letra`.
class BotaoDaMarca final : public QPushButton {
public:
    BotaoDaMarca(const QString& titulo, const QColor& fundo, const QColor& letra, QWidget* pai = nullptr);
    const QColor& fundo() const { return fundo_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor fundo_;
    QColor letra_;
};

// The content laid out at its fixed size; the start button is named "comecar".
QWidget* vista(const Conteudo& conteudo, QWidget* pai = nullptr);
// The footer's text: the version, a middle dot, the copyright.
QString rodape(const QString& versao, const QString& copyright = QString::fromUtf8(copyrightPadrao));

// Shows the window, replacing one already open. `frente` tells which application to hand
// the focus back to on close; it must outlive the window.
void mostrar(const Conteudo& conteudo, AppDaFrente& frente);
// The window while it exists and is visible.
QWidget* aberta();

// The brand typeface at a size in pixels: Barlow Condensed ExtraBold when installed, else the
// system's face, heavy and condensed.
QFont fonteDaMarca(qreal tamanho);

}  // namespace BoasVindas

}  // namespace tarvelo
