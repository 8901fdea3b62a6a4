// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/desenho.h"
#include "core/pacote.h"
#include "plataforma/niveis.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;

namespace tarvelo {

class PainelSemTeclado;

// The screen as shown while drawing, kept as a picture: composing it, naming it and writing
// it whole. Everything here but `SalvarDesenho` may run on any thread.
namespace salvamento {

// The drawing over what lies under it: `fundo` (the screen beneath, any size, scaled to
// fit) where no board is, the board's fill where one is, then every stroke and text. At
// `escala` pixels per point of `tamanho`, so a 2× screen gives twice the pixels.
QImage compor(const Desenho& desenho, const QImage& fundo, QSize tamanho, double escala);

// "Tarvelo 2027-01-03 21.05.09.png": sorts by time, and no character a file manager or a
// mail attachment would trip over.
QString nomeDoArquivo(const QDateTime& quando);
// The pictures folder's "Tarvelo" (`xdg-user-dir PICTURES`), whether or not it exists.
QString pastaPadrao();
// A file in `pasta` named for `quando` that is not there yet: " (2)", " (3)"… before the
// extension when saves come faster than once a second. `reservado` names more that count as
// taken (files about to be written).
QString caminhoLivre(const QString& pasta, const QDateTime& quando,
                     const std::function<bool(const QString&)>& reservado = {});

QByteArray png(const QImage& imagem);

// Why a picture could not be written.
enum class Falha { semPasta, semPermissao, escrita };

struct Erro {
    Falha falha;
    QString pasta;
    // The system's own words, for the log and the command line.
    QString detalhe;
};

// Writes `dados` to `caminho` through a temporary file in the same folder renamed over it at
// the end, so the file is either whole or not there (an existing one is replaced whole).
std::optional<Erro> gravar(const QByteArray& dados, const QString& caminho);

// For the command line, in English like its other errors.
QString explicar(const Erro& erro, const QString& caminho);

}  // namespace salvamento

// Saves or copies a picture of the screen and says so on screen for a moment. The picture
// is made, encoded and written off the main thread: whoever asks (drawing mode, zoom) is free
// again as soon as it has handed over what the picture is made of.
class SalvarDesenho {
public:
    struct Resultado {
        QString caminho;
        std::optional<salvamento::Erro> erro;
    };

    // `pacote` and `niveis` must outlive it.
    SalvarDesenho(const Pacote& pacote, Niveis& niveis);
    ~SalvarDesenho();
    SalvarDesenho(const SalvarDesenho&) = delete;
    SalvarDesenho& operator=(const SalvarDesenho&) = delete;

    // Makes the picture on the worker thread: it must own everything it reads (copies of
    // the drawing and of the screen's picture, say).
    using Imagem = std::function<QImage()>;

    // Into `caminho`, or into the default folder (made if missing) under a new name for now.
    // `pronto` comes on the main thread once the file is there or could not be; the
    // confirmation (or the error) shows on `tela` (Qt global coordinates) unless it is
    // empty.
    void salvar(Imagem imagem, const std::optional<QString>& caminho, const QRect& tela,
                std::function<void(const Resultado&)> pronto = {});
    void salvar(const QImage& imagem, const std::optional<QString>& caminho, const QRect& tela,
                std::function<void(const Resultado&)> pronto = {}) {
        salvar([imagem] { return imagem; }, caminho, tela, std::move(pronto));
    }
    // Onto the clipboard as image/png; it stays there after drawing mode closes, for as long
    // as nothing else is copied.
    void copiar(Imagem imagem, const QRect& tela, std::function<void()> pronto = {});
    void copiar(const QImage& imagem, const QRect& tela, std::function<void()> pronto = {}) {
        copiar([imagem] { return imagem; }, tela, std::move(pronto));
    }

    // The last file written, empty before the first.
    const QString& ultimoSalvo() const { return ultimoSalvo_; }
    // The confirmation panel, built on first use; null before.
    const PainelSemTeclado* confirmacao() const { return confirmacao_.get(); }
    QString textoDaConfirmacao() const;
    const QTimer& prazoDaConfirmacao() const { return prazo_; }

    // Without a compositor the panel's transparent corners would show black.
    void recortar(bool recorta);

    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // How long the confirmation stays.
    static constexpr int msDaConfirmacao = 1500;

private:
    void confirmar(const QString& texto, const QRect& tela);

    const Pacote& pacote_;
    Niveis& niveis_;
    // Results come back through this object: with it gone, nothing is called.
    QObject contexto_;
    QString ultimoSalvo_;
    QSet<QString> emCurso_;
    bool recorta_ = false;
    std::unique_ptr<PainelSemTeclado> confirmacao_;
    QLabel* texto_ = nullptr;
    QTimer prazo_;
};

}  // namespace tarvelo
