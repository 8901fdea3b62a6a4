// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two custom rows that frame a status menu: the header (icon, name, a state dot with
// its line, an on/off switch) and the footer (two text links and the maker's brand line).
// They know nothing of the application: the caller gives every text, the state and the
// callbacks. A click on the switch or a link first closes the whole menu, then runs the
// callback on the next turn of the event loop, so whatever it opens is not covered by the
// menu.

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidgetAction;

namespace tarvelo::PlacaDeMenu {

// Both plates are at least this wide, in logical pixels; in a wider menu they take its
// whole width, their right-hand parts keeping 14 pixels from its right edge.
inline constexpr int largura = 300;
// The state dot's colour while on.
QColor ambar();

// The on/off switch. It shows the state it was made with: a click closes the menu and
// asks for the change, and the next menu shows the new state.
class Interruptor final : public QAbstractButton {
    Q_OBJECT
public:
    explicit Interruptor(bool ligado, QWidget* pai = nullptr);
    bool ligado() const { return ligado_; }
    // Run after the menu has closed.
    std::function<void()> acao;

    QSize sizeHint() const override { return {34, 20}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    const bool ligado_;
};

// A borderless text link.
class Link final : public QAbstractButton {
    Q_OBJECT
public:
    Link(const QString& titulo, std::function<void()> acao, QWidget* pai = nullptr);
    std::function<void()> acao;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// A link's visible text and the phrase a screen reader says for it.
struct TextoDoLink {
    QString rotulo;
    QString frase;
};

// The header row. Without `aoAlternar` there is no switch and the state line runs under
// its place. The switch is a direct child of the row's widget. The dot shows `corDoSinal`
// when given, otherwise amber while `ligado` and a faint grey while not.
QWidgetAction* topo(const QString& nome, bool ligado, const QString& linha,
                    const std::optional<QString>& rotuloDoInterruptor, const std::optional<QColor>& corDoSinal,
                    std::function<void()> aoAlternar, QObject* pai);

// The footer row: the links `sobre` and `sair`, with a dot between them, and `marca` at
// the right.
QWidgetAction* rodape(const QString& marca, const TextoDoLink& sobre, const TextoDoLink& sair,
                      std::function<void()> aoSobre, std::function<void()> aoSair, QObject* pai);

}  // namespace tarvelo::PlacaDeMenu
