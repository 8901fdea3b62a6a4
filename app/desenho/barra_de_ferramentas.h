// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/desenho/botao_com_dica.h"
#include "core/enums.h"
#include "core/pacote.h"
#include "app/painel_sem_teclado.h"
#include "plataforma/niveis.h"

#include <QLabel>
#include <QMargins>
#include <QPoint>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAbstractButton;

namespace tarvelo {

// The floating bar of drawing mode: tools, colours, boards, undo, erase all, save, copy
// and leave.
// It only reports choices; its owner applies them and then says, through marcar, what to
// show as selected. Neither the bar nor its tip ever takes the keyboard, so keys keep
// going to the canvas. Everything here is in Qt's global coordinates.
class BarraDeFerramentas {
public:
    // The texts are looked up in `pacote` once, here. `niveis` must outlive the bar.
    BarraDeFerramentas(const Pacote& pacote, Niveis& niveis);
    ~BarraDeFerramentas();
    BarraDeFerramentas(const BarraDeFerramentas&) = delete;
    BarraDeFerramentas& operator=(const BarraDeFerramentas&) = delete;

    // Tool, colour and board buttons show exactly these as selected (no board: neither).
    void marcar(Ferramenta ferramenta, CorClaranto cor, Quadro quadro);

    // The tip panel with the button's tooltip, centred under it and 6 points below the bar.
    // Nothing for a button without a tooltip or outside any window.
    void mostrarDica(const QAbstractButton& botao);

    // Shows the bar with its top-left corner there, above our other windows.
    void mostrarEm(QPoint topoEsquerda);
    // Forgets the tip and hides both panels.
    void esconder();

    PainelSemTeclado& janela() { return *janela_; }
    PainelSemTeclado& dica() { return *dica_; }
    const QLabel& textoDica() const { return *textoDica_; }
    const std::optional<QString>& dicaAtual() const { return dicaAtual_; }
    const std::map<Ferramenta, BotaoComDica*>& botoesFerramenta() const { return botoesFerramenta_; }
    const std::map<CorClaranto, BotaoComDica*>& botoesCor() const { return botoesCor_; }
    // The white and the black board; never `nenhum`.
    const std::map<Quadro, BotaoComDica*>& botoesQuadro() const { return botoesQuadro_; }
    BotaoComDica& botaoDesfazer() { return *botaoDesfazer_; }
    BotaoComDica& botaoApagarTudo() { return *botaoApagarTudo_; }
    BotaoComDica& botaoSalvar() { return *botaoSalvar_; }
    BotaoComDica& botaoCopiar() { return *botaoCopiar_; }
    BotaoComDica& botaoSair() { return *botaoSair_; }

    // A plain button of the bar: the named symbol (an empty image when there is no such
    // symbol), the tooltip, which is also its accessible name, 30 points wide.
    static BotaoComDica* botao(const QString& simbolo, const QString& dica);

    // Makes `painel` a plate of the bar's look holding one line of light text `pixels` high,
    // that clicks go through, as the tip is; the label is the panel's.
    static QLabel* placaDeTexto(PainelSemTeclado& painel, double raio, int pixels, QMargins margens);

    std::function<void(Ferramenta)> aoEscolherFerramenta = [](Ferramenta) {};
    std::function<void(CorClaranto)> aoEscolherCor = [](CorClaranto) {};
    std::function<void(Quadro)> aoEscolherQuadro = [](Quadro) {};
    std::function<void()> aoDesfazer = [] {};
    std::function<void()> aoApagarTudo = [] {};
    std::function<void()> aoSalvar = [] {};
    std::function<void()> aoCopiar = [] {};
    std::function<void()> aoSair = [] {};

private:
    void prepararDica();
    void esconderDica();

    std::unique_ptr<PainelSemTeclado> janela_;
    std::map<Ferramenta, BotaoComDica*> botoesFerramenta_;
    std::map<CorClaranto, BotaoComDica*> botoesCor_;
    std::map<Quadro, BotaoComDica*> botoesQuadro_;
    BotaoComDica* botaoDesfazer_ = nullptr;
    BotaoComDica* botaoApagarTudo_ = nullptr;
    BotaoComDica* botaoSalvar_ = nullptr;
    BotaoComDica* botaoCopiar_ = nullptr;
    BotaoComDica* botaoSair_ = nullptr;
    std::unique_ptr<PainelSemTeclado> dica_;
    QLabel* textoDica_ = nullptr;
    std::optional<QString> dicaAtual_;
};

}  // namespace tarvelo
