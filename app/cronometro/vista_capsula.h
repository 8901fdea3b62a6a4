// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cronometro.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tarvelo {

// What the capsule shows: the time in large digits on a dark rounded plate, coloured by the
// timer's phase, with a border once the end is near. A press and release is a click; a
// press that travels 3 points becomes a drag that carries the capsule's window along.
class VistaCapsula final : public QWidget {
public:
    explicit VistaCapsula(QWidget* pai = nullptr);

    const QString& texto() const { return texto_; }
    FaseCronometro fase() const { return fase_; }
    // Stores both, with the text's width in the capsule's font (see largura()), and repaints
    // at once: only the text's area when the look stays, all of it otherwise. The caller
    // skips it when nothing changed.
    void definir(const QString& texto, FaseCronometro fase, double larguraDoTexto);
    // Paints `parte` of the view (its coordinates) as it shows now.
    void desenhar(QPainter& pintor, const QRect& parte);
    // Repaints a part without Qt's backing store; false when it is to be repainted Qt's way.
    std::function<bool(const QRect&)> pintarSemEspera;

    // Without a compositor the plate is drawn opaque and fills the window's rounded mask,
    // so no transparent pixel (black on screen) is left inside it.
    void definirOpaca(bool opaca);
    bool opaca() const { return opaca_; }

    // 30-point semibold digits of equal width, so the text does not jitter as seconds change.
    static const QFont& fonte();
    static QColor corDoTexto(FaseCronometro fase);
    static bool temBorda(FaseCronometro fase);
    // Width of the text in the capsule's font.
    static double largura(const QString& texto);

    std::function<void()> aoClicar = [] {};
    std::function<void()> aoSoltar = [] {};

    // The plate's fill: white level 0.08, at alpha 0.82 (1 when opaque).
    static QColor corDoFundo(bool opaca);
    static constexpr double distanciaDeArrasto = 3;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    // The plate (fill and border) as last drawn: the painter would split its antialiased
    // fill across worker threads at every repaint, waking them each second.
    const QImage& placa();
    // Where the text is drawn, centred in the view.
    QRectF areaDoTexto() const;

    QString texto_;
    double larguraDoTexto_ = 0;
    FaseCronometro fase_ = FaseCronometro::normal;
    // Where the press happened, in the window's coordinates.
    std::optional<QPointF> inicioArrasto_;
    bool arrastou_ = false;
    bool opaca_ = false;
    QImage placa_;
    bool placaComBorda_ = false;
    bool placaOpaca_ = false;
    QColor corDaPlaca_;
};

}  // namespace tarvelo
