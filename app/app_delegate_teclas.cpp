// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The keystroke display's part of the delegate: its callbacks, remote commands and state.
#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "plataforma/coordenadas.h"

#include <QJsonArray>

namespace tarvelo {

void AppDelegate::ligarTeclas() {
    teclas_.prefs = [this] { return prefs; };
    teclas_.guardarPosicao = [this](PosicaoBalao p) {
        prefs.posicaoTeclas = p;
        prefs.save(defaults_);
    };
    teclas_.pedirReabrir = [this] {
        Permissao::pedirReabrir(teclas_.servicosDePermissao(), [this] { antesDeReabrir(); },
                                [this] { depoisDeFalharAoReabrir(); });
    };
}

void AppDelegate::registrarComandosDasTeclas(ControleRemoto& controle) {
    controle.registrar(QStringLiteral("teclas"), [this] {
        if (teclas_.ligado()) {
            teclas_.desligar();
        } else {
            teclas_.ligar();
        }
        return QJsonValue(relatorio());
    });
    controle.registrar(QStringLiteral("ajustar-teclas"), [this] {
        teclas_.ajustarPosicao();
        return QJsonValue(relatorio());
    });
}

QJsonObject AppDelegate::relatorioDasTeclas() const {
    // What the balloon holds: only what is on the screen anyway, never a password's keys,
    // which are dropped before they get here.
    QJsonArray rotulos;
    for (const std::string& r : teclas_.conteudo().rotulos()) rotulos.append(QString::fromStdString(r));
    // The balloon (or the sample while adjusting) on the screen, in core points.
    const JanelaFlutuante& janela = teclas_.balao().flutuante().janela();
    const QRectF balao =
        janela.vista().quadroConteudo().translated(janela.geometry().topLeft());
    const Retangulo q = coordenadas::paraCore(balao);
    return {
        {QStringLiteral("ligado"), teclas_.ligado()},
        {QStringLiteral("senhaEmUso"), teclas_.senhaEmUso()},
        {QStringLiteral("rotulos"), rotulos},
        {QStringLiteral("modo"), QString::fromUtf8(rawValue(prefs.modoTeclas).data())},
        {QStringLiteral("ajustando"), teclas_.balao().flutuante().ajustando()},
        {QStringLiteral("visivel"), janela.isVisible()},
        {QStringLiteral("quadro"), janela.isVisible() ? QJsonValue(QJsonArray{q.x, q.y, q.largura, q.altura})
                                                      : QJsonValue(QJsonValue::Null)},
    };
}

}  // namespace tarvelo
