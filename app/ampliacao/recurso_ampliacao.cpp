// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ampliacao/recurso_ampliacao.h"

#include "app/controle_remoto.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tarvelo {

namespace {

QJsonValue quadro(const std::optional<Retangulo>& r) {
    if (!r) return QJsonValue(QJsonValue::Null);
    return QJsonArray{r->x, r->y, r->largura, r->altura};
}

}  // namespace

void RecursoAmpliacao::registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) {
    controle.registrar(QStringLiteral("ampliar"), [this, estado] {
        controle_.alternar();
        return estado();
    });
}

QJsonValue RecursoAmpliacao::relatorio() const {
    const bool aberta = controle_.janela() != nullptr;
    return QJsonObject{
        {QStringLiteral("aberta"), aberta},
        {QStringLiteral("fator"), controle_.fator()},
        {QStringLiteral("fatorNaTela"), aberta ? QJsonValue(controle_.fatorNaTela()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("tela"), quadro(controle_.tela())},
        {QStringLiteral("regiao"), quadro(controle_.regiao())},
        // Whether the frames are the display server's to scale, or each one painted here.
        {QStringLiteral("peloServidor"), aberta && controle_.janela()->peloServidor()},
        // Whether the zoomed picture follows the screen, or is the still one taken as it opened.
        {QStringLiteral("aoVivo"), controle_.aoVivo()},
    };
}

std::vector<Recurso::Atalho> RecursoAmpliacao::atalhos() {
    return {{Qt::Key_Z, [this] { controle_.alternar(); }}};
}

}  // namespace tarvelo
