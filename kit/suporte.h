// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problem reports from users to the maker. At launch, a crash report written since the last
// look is offered for sending; the menu's "Relatar um problema…" starts the same mail without
// one. How the mail is prepared depends on the user's setup: a mail program that takes
// attachments gets the message with the report attached (xdg-email); another mail program a
// mailto link; with no mail program of its own (or a web browser as the mail handler) the user
// chooses between a web-mail compose page and copying the text. A report that cannot be
// attached is shown in the file manager where there is one, and its full path in an alert that
// copies it; a web-mail page that no browser opens is said so. The texts carry Portuguese and
// English inline, so they work without the application's tables. No desktop program is waited
// for on the main thread.

#include "core/armazem.h"
#include "core/instante.h"
#include "kit/informacoes.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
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
    QString notaDoAnexo(const QString& arquivo) const;
    QString tituloDoAnexo() const;
    QString informacaoDoAnexo(const QString& arquivo) const;
    QString copiarCaminho() const;
    QString fechar() const;
    QString semNavegador() const;
    QString informacaoSemNavegador(const QString& endereco) const;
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

// Prepares the mail, with the crash report at `anexo` when given, once the desktop has said
// which programs handle mail and web addresses; returns at once.
void relatar(const std::optional<QString>& anexo = std::nullopt);

// Crash reports of `executavel` in `pasta` modified strictly after `depoisDe`, oldest first.
QStringList relatoriosDeErro(const QString& pasta, const QString& executavel, Instante depoisDe);
// Whether the file's first line is a JSON object whose "bug_type" is the text "309".
bool eErro(const QString& arquivo);
// The kind of mail program from the desktop file ids of the mailto and web handlers.
Leitor leitor(const std::optional<QString>& email, const std::optional<QString>& navegador);

// The desktop file id of the default handler of a URL scheme, from xdg-mime, handed to
// `depois` on the main thread once xdg-mime answers; none when there is none, xdg-mime is
// missing or takes more than 3 s.
void aplicativoPara(const QString& esquema, std::function<void(const std::optional<QString>&)> depois);
// Opens a web address with xdg-open; `depois` learns whether a browser took it (xdg-open
// failing counts as no; still running after 3 s, as yes).
void abrirNoNavegador(const QUrl& url, std::function<void(bool)> depois);

// The composed addresses; "+" travels as "%2B" so that no mail program reads it as a space.
QUrl urlMailto(const QString& endereco, const QString& assunto, const QString& corpo);
QUrl urlWebmail(const QString& pagina, const QString& endereco, const QString& assunto, const QString& corpo);

// Selects the file in the file manager (org.freedesktop.FileManager1 over D-Bus), else
// opens its folder.
void mostrarNoGerenciador(const QString& arquivo);
// For a report the user attaches by hand: the file manager, and an alert with its full path
// and a button that copies it (no file manager may open).
void mostrarRelatorio(const QString& arquivo);

}  // namespace tarvelo::Suporte
