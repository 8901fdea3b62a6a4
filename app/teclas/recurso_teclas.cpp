// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/recurso_teclas.h"

#include "app/controle_remoto.h"
#include "plataforma/coordenadas.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tarvelo {

void RecursoTeclas::alternar() {
    if (teclas_.ligado()) {
        teclas_.desligar();
    } else {
        teclas_.ligar();
    }
}

void RecursoTeclas::registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) {
    controle.registrar(QStringLiteral("teclas"), [this, estado] {
        alternar();
        return estado();
    });
    controle.registrar(QStringLiteral("ajustar-teclas"), [this, estado] {
        teclas_.ajustarPosicao();
        return estado();
    });
}

QJsonValue RecursoTeclas::relatorio() const {
    // What the balloon holds: only what is on the screen anyway, never a password's keys,
    // which are dropped before they get here.
    QJsonArray rotulos;
    for (const std::string& r : teclas_.conteudo().rotulos()) rotulos.append(QString::fromStdString(r));
    // The balloon (or the sample while adjusting) on the screen, in core points.
    const JanelaFlutuante& janela = teclas_.balao().flutuante().janela();
    const QRectF balao = janela.vista().quadroConteudo().translated(janela.geometry().topLeft());
    const Retangulo q = coordenadas::paraCore(balao);
    return QJsonObject{
        {QStringLiteral("ligado"), teclas_.ligado()},
        {QStringLiteral("senhaEmUso"), teclas_.senhaEmUso()},
        // Whether password fields can be recognised (without them nothing typed shows); only
        // known while on.
        {QStringLiteral("camposDeSenha"),
         teclas_.ligado() ? QJsonValue(!teclas_.semCamposDeSenha()) : QJsonValue(QJsonValue::Null)},
        // A Wayland session hands us only the keys typed into X windows.
        {QStringLiteral("soJanelasX"), teclas_.soJanelasX()},
        {QStringLiteral("rotulos"), rotulos},
        {QStringLiteral("modo"), QString::fromUtf8(rawValue(teclas_.prefs().modoTeclas).data())},
        {QStringLiteral("ajustando"), teclas_.balao().flutuante().ajustando()},
        {QStringLiteral("visivel"), teclas_.balao().flutuante().visivel()},
        {QStringLiteral("quadro"), teclas_.balao().flutuante().visivel() ? QJsonValue(QJsonArray{q.x, q.y, q.largura, q.altura})
                                                      : QJsonValue(QJsonValue::Null)},
    };
}

std::vector<Recurso::Atalho> RecursoTeclas::atalhos() {
    return {{Qt::Key_Y, [this] { alternar(); }}};
}

}  // namespace tarvelo
