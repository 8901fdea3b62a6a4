// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/aviso.h"

#include "versao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMetaObject>
#include <QPushButton>

namespace tarvelo::Aviso {

namespace {

// Runs modal alerts through QMessageBox and keeps their messages on a stack that lasts as long as
// the process. perguntar() pushes the message just before exec() and pops it after, so an alert
// opened from within another's event loop sits on top, where aberto() reads. Messages are stacked
// as given, without the joiners that caminhosInteiros() adds for display.
QStringList& abertos() {
    static QStringList pilha;
    return pilha;
}

}  // namespace

QString caminhosInteiros(const QString& texto) {
    static constexpr QChar juntor(0x2060);
    QString inteiro;
    inteiro.reserve(texto.size() + 8);
    // "~/.local/bin" gets a joiner after both slashes; "a / b" gets none, nor does a final slash
    // or one already followed by a joiner, so a second pass changes nothing.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        inteiro += texto[i];
        if (texto[i] == u'/' && i + 1 < texto.size() && !texto[i + 1].isSpace() && texto[i + 1] != juntor)
            inteiro += juntor;
    }
    return inteiro;
}

QString aberto() { return abertos().isEmpty() ? QString() : abertos().back(); }

int perguntar(const QString& mensagem, const QString& informacao, const QStringList& botoes,
              std::optional<int> cancelar, QMessageBox::Icon icone) {
    QMessageBox caixa;
    caixa.setWindowTitle(QString::fromUtf8(versao::nomeExibido.data(), qsizetype(versao::nomeExibido.size())));
    caixa.setIcon(icone);
    caixa.setText(caminhosInteiros(mensagem));
    caixa.setInformativeText(caminhosInteiros(informacao));
    caixa.setWindowFlag(Qt::WindowStaysOnTopHint);
    QList<QPushButton*> criados;
    for (const QString& rotulo : botoes) {
        // Roles only place the buttons the platform's way; the answer is the index.
        const QMessageBox::ButtonRole papel = criados.isEmpty() ? QMessageBox::AcceptRole
                                              : (cancelar && *cancelar == criados.size()) ? QMessageBox::RejectRole
                                                                                           : QMessageBox::ActionRole;
        criados.append(caixa.addButton(rotulo, papel));
    }
    // Without labels there is still one button: criados.front() below needs it.
    if (criados.isEmpty()) criados.append(caixa.addButton(QMessageBox::Ok));
    caixa.setDefaultButton(criados.front());
    // An index outside the list is ignored rather than used to read past its end.
    if (cancelar && *cancelar >= 0 && *cancelar < criados.size()) caixa.setEscapeButton(criados[*cancelar]);

    // Once exec() has shown it as a modal window.
    QMetaObject::invokeMethod(&caixa, [&caixa] {
        caixa.raise();
        caixa.activateWindow();
    }, Qt::QueuedConnection);
    abertos().append(mensagem);
    caixa.exec();
    abertos().removeLast();
    // A null clickedButton() is not in the list, so indexOf() gives -1.
    return int(criados.indexOf(qobject_cast<QPushButton*>(caixa.clickedButton())));
}

}  // namespace tarvelo::Aviso
