// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problem reports from users to the maker. At launch, a crash report written since the last
// look is offered for sending; the menu's "Relatar um problema…" starts the same mail without
// one. How the mail is prepared depends on the user's setup: a mail program that takes
// attachments gets the message with the report attached (xdg-email); another mail program a
// mailto link, with the report shown in the file manager; with no mail program of its own
// (or a web browser as the mail handler) the user chooses between a web-mail compose page
// and copying the text. The texts carry Portuguese and English inline, so they work
// without the application's tables.

#include "core/armazem.h"
#include "core/instante.h"
#include "kit/informacoes.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string_view>

class QAction;
class QObject;

namespace tarvelo::Suporte {

// The kind of mail program the user has.
enum class Leitor {
    mail,       // one that takes attachments through xdg-email
    outro,      // another mail program: a mailto link
    navegador,  // none of its own, or a web browser
};

struct Textos {
    bool portugues = false;

    // Portuguese exactly when the application's texts are.
    static Textos atual();

    QString itemDeMenu() const;
    QString tituloDoAviso(const QString& app) const;
    QString informacaoDoAviso() const;
    QString enviarRelatorio() const;
    QString agoraNao() const;
    QString assunto(const Informacoes& info, bool erro) const;
    QString corpo(const Informacoes& info, bool erro) const;
    QString notaDoAnexo() const;
    QString tituloSemApp(const QString& endereco) const;
    QString informacaoDoNavegador(bool erro) const;
    QString abrirNoWebmail() const;
    QString copiarTexto() const;
    QString cancelar() const;
    QString textoParaCopiar(const QString& endereco, const QString& assunto, const QString& corpo) const;
};

// The crash reports modified up to this instant have been looked at.
inline constexpr std::string_view chaveVistoAte = "ravessa.relatorioDeErroVistoAte";

// Deployment settings (see implantacao.h).
QString endereco();
QString paginaDoWebmail();

// At launch: offers to send the newest crash report written since the last look, after the
// launch has finished (the alert is queued). Nothing on the very first run, where only the
// date is written, nor in automated test runs (a variable whose name contains "AUTOTESTE").
void verificarQuedaAnterior(Armazem& defaults);
// The same with the folder, the executable's file name and the time given.
void verificarQuedaAnterior(Armazem& defaults, const QString& pasta, const QString& executavel, Instante agora);

// "Relatar um problema…": starts the mail without a report.
QAction* itemDeMenu(QObject* pai);

// Prepares the mail, with the crash report at `anexo` when given.
void relatar(const std::optional<QString>& anexo = std::nullopt);

// Crash reports of `executavel` in `pasta` modified strictly after `depoisDe`, oldest first.
QStringList relatoriosDeErro(const QString& pasta, const QString& executavel, Instante depoisDe);
// Whether the file's first line is a JSON object whose "bug_type" is the text "309".
bool eErro(const QString& arquivo);
// The kind of mail program from the desktop file ids of the mailto and web handlers.
Leitor leitor(const std::optional<QString>& email, const std::optional<QString>& navegador);

// The desktop file id of the default handler of a URL scheme, from xdg-mime; none when
// there is none or xdg-mime is missing.
std::optional<QString> aplicativoPara(const QString& esquema);

// The composed addresses; "+" travels as "%2B" so that no mail program reads it as a space.
QUrl urlMailto(const QString& endereco, const QString& assunto, const QString& corpo);
QUrl urlWebmail(const QString& pagina, const QString& endereco, const QString& assunto, const QString& corpo);

// Selects the file in the file manager (org.freedesktop.FileManager1 over D-Bus), else
// opens its folder.
void mostrarNoGerenciador(const QString& arquivo);

}  // namespace tarvelo::Suporte
