// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/recurso_desenho.h"

#include "app/controle_remoto.h"
#include "plataforma/coordenadas.h"

#include <QJsonArray>
#include <QJsonObject>

#include <string_view>

namespace tarvelo {

namespace {

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void RecursoDesenho::registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) {
    controle.registrar(QStringLiteral("desenhar"), [this, estado] {
        modo_.alternar();
        return estado();
    });
}

QJsonValue RecursoDesenho::relatorio() const {
    const TelaDeDesenho* tela = modo_.tela();
    if (tela == nullptr) {
        const Preferencias prefs = modo_.prefs();
        return QJsonObject{
            {QStringLiteral("aberto"), false},
            {QStringLiteral("ferramenta"), texto(rawValue(prefs.ferramenta))},
            {QStringLiteral("cor"), texto(rawValue(prefs.corDesenho))},
            {QStringLiteral("quadro"), texto(rawValue(Quadro::nenhum))},
            {QStringLiteral("tracos"), 0},
            {QStringLiteral("tela"), QJsonValue(QJsonValue::Null)},
        };
    }
    const Retangulo q = coordenadas::paraCore(QRectF(modo_.janela()->geometry()));
    return QJsonObject{
        {QStringLiteral("aberto"), true},
        {QStringLiteral("ferramenta"), texto(rawValue(tela->ferramenta()))},
        {QStringLiteral("cor"), texto(rawValue(tela->cor()))},
        {QStringLiteral("quadro"), texto(rawValue(tela->desenho().quadro))},
        {QStringLiteral("tracos"), qint64(tela->desenho().tracos.size())},
        {QStringLiteral("tela"), QJsonArray{q.x, q.y, q.largura, q.altura}},
    };
}

std::vector<Recurso::Atalho> RecursoDesenho::atalhos() {
    return {{Qt::Key_R, [this] {
                 if (modo_.janela() != nullptr) {
                     modo_.sair();
                 } else {
                     modo_.entrar();
                 }
             }}};
}

}  // namespace tarvelo
