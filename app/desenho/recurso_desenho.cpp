// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/recurso_desenho.h"

#include "app/controle_remoto.h"
#include "plataforma/coordenadas.h"

#include <QJsonArray>
#include <QJsonObject>

#include <string_view>

namespace tarvelo {

namespace {

// Ties drawing mode to the program's remote commands, status report and hotkey, holding no state
// of its own: whatever it reports is read from the controller at that moment. A toggle is answered
// at once, while a save is answered from a callback once writing has ended. When drawing mode is
// closed, a save is offered to a replaceable fallback before it is refused.
QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void RecursoDesenho::registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) {
    controle.registrar(QStringLiteral("desenhar"), [this, estado] {
        modo_.alternar();
        return estado();
    });
    // Answered once the file is written, so that a script can use it straight away.
    controle.registrarAdiado(QStringLiteral("salvar-desenho"),
                             [this, estado](const std::optional<QString>& caminho, ControleRemoto::Responder responder) {
                                 // No path at all is fine and lets the save pick a name in the
                                 // pictures folder; only a path given but empty is refused.
                                 if (caminho && caminho->isEmpty()) {
                                     responder(ControleRemoto::argumentoInvalido(QStringLiteral("the path is empty")));
                                     return;
                                 }
                                 // Captures by value, because the write runs on another thread and
                                 // ends after this handler has returned.
                                 const auto pronto = [estado, responder](const SalvarDesenho::Resultado& r) {
                                     if (r.erro)
                                         responder(ControleRemoto::erro(salvamento::explicar(*r.erro, r.caminho)));
                                     else
                                         responder(estado());
                                 };
                                 // The order matters: the fallback is asked only when the first
                                 // call returns false, which also means it did not take the
                                 // callback. So exactly one branch answers the request.
                                 if (!modo_.salvar(caminho, pronto) && !salvarSemDesenho(caminho, pronto)) {
                                     responder(ControleRemoto::erro(
                                         QStringLiteral("drawing mode is not open: there is no drawing to save "
                                                        "(open it with --desenhar or Ctrl+Alt+Super+R, or zoom with "
                                                        "--ampliar)")));
                                 }
                             });
}

// Set only by a successful save, so a later failure or a copy to the clipboard leaves the earlier
// path standing, as does closing drawing mode.
QJsonValue RecursoDesenho::salvo() const {
    const QString& ultimo = modo_.salvarDesenho().ultimoSalvo();
    return ultimo.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ultimo);
}

// Both branches give the same keys, so a script can read any of them without first checking
// whether the mode is open.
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
            {QStringLiteral("salvo"), salvo()},
        };
    }
    // The window is present whenever the canvas is, so the null check above covers this pointer
    // too.
    const Retangulo q = coordenadas::paraCore(QRectF(modo_.janela()->geometry()));
    return QJsonObject{
        {QStringLiteral("aberto"), true},
        {QStringLiteral("ferramenta"), texto(rawValue(tela->ferramenta()))},
        {QStringLiteral("cor"), texto(rawValue(tela->cor()))},
        {QStringLiteral("quadro"), texto(rawValue(tela->desenho().quadro))},
        {QStringLiteral("tracos"), qint64(tela->desenho().tracos.size())},
        {QStringLiteral("tela"), QJsonArray{q.x, q.y, q.largura, q.altura}},
        {QStringLiteral("salvo"), salvo()},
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
