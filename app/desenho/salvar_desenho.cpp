// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/salvar_desenho.h"

#include "app/desenho/barra_de_ferramentas.h"
#include "app/desenho/pintor_de_tracos.h"
#include "app/desenho/tela_de_desenho.h"
#include "app/painel_sem_teclado.h"
#include "prefs/diario.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <utility>

namespace tarvelo {

namespace salvamento {

QImage compor(const Desenho& desenho, const QImage& fundo, QSize tamanho, double escala) {
    const QSize pixels(int(std::ceil(tamanho.width() * escala)), int(std::ceil(tamanho.height() * escala)));
    const bool opaca = desenho.quadro != Quadro::nenhum || !fundo.isNull();
    // An opaque picture goes out without an alpha channel: a quarter less to encode.
    QImage imagem(pixels, opaca ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(desenho.quadro != Quadro::nenhum ? TelaDeDesenho::corDoQuadro(desenho.quadro)
                                                 : QColor(Qt::transparent));
    QPainter painter(&imagem);
    const QRect area(QPoint(), tamanho);
    if (desenho.quadro == Quadro::nenhum && !fundo.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(area), fundo);
    }
    PintorDeTracos pintor;
    for (const Traco& traco : desenho.tracos) pintor.pintar(painter, traco, tamanho.height(), area);
    return imagem;
}

QString nomeDoArquivo(const QDateTime& quando) {
    return QStringLiteral("Tarvelo %1.png").arg(quando.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
}

QString pastaPadrao() {
    // Qt reads the XDG user-dirs file itself, as xdg-user-dir does, falling back to
    // ~/Pictures when it names none.
    QString figuras = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (figuras.isEmpty()) figuras = QDir::homePath();
    return QDir(figuras).filePath(QStringLiteral("Tarvelo"));
}

QString caminhoLivre(const QString& pasta, const QDateTime& quando,
                     const std::function<bool(const QString&)>& reservado) {
    const QDir dir(pasta);
    const QString nome = nomeDoArquivo(quando);
    const QString base = nome.chopped(4);
    const auto tomado = [&](const QString& c) { return QFileInfo::exists(c) || (reservado && reservado(c)); };
    QString caminho = dir.filePath(nome);
    for (int n = 2; tomado(caminho); ++n) caminho = dir.filePath(QStringLiteral("%1 (%2).png").arg(base).arg(n));
    return caminho;
}

QByteArray png(const QImage& imagem) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "png");
    // zlib's fast levels: a screen of flat colours shrinks almost as much, in a fraction of
    // the time.
    escritor.setQuality(80);
    if (!escritor.write(imagem)) return {};
    return dados;
}

std::optional<Erro> gravar(const QByteArray& dados, const QString& caminho) {
    const QFileInfo alvo(caminho);
    const QString pasta = alvo.absolutePath();
    const QFileInfo infoDaPasta(pasta);
    if (!infoDaPasta.isDir()) return Erro{Falha::semPasta, pasta, {}};
    if (alvo.isDir()) return Erro{Falha::escrita, pasta, QStringLiteral("it is a folder")};
    if (dados.isEmpty()) return Erro{Falha::escrita, pasta, QStringLiteral("the picture could not be encoded")};
    // Never written in place: a full disk or a crash halfway must not leave half a picture,
    // nor spoil the file it replaces.
    QSaveFile arquivo(caminho);
    arquivo.setDirectWriteFallback(false);
    // The temporary file is the first thing made in the folder: when it cannot be, the
    // folder cannot be written, whatever its mode says (root on a read-only mount).
    if (!arquivo.open(QIODevice::WriteOnly)) return Erro{Falha::semPermissao, pasta, arquivo.errorString()};
    if (arquivo.write(dados) != dados.size() || !arquivo.commit()) {
        return Erro{Falha::escrita, pasta, arquivo.errorString()};
    }
    return std::nullopt;
}

QString explicar(const Erro& erro, const QString& caminho) {
    switch (erro.falha) {
    case Falha::semPasta:
        return QStringLiteral("cannot save %1: the folder %2 does not exist").arg(caminho, erro.pasta);
    case Falha::semPermissao:
        return QStringLiteral("cannot save %1: the folder %2 cannot be written (%3)")
            .arg(caminho, erro.pasta, erro.detalhe);
    case Falha::escrita: break;
    }
    return QStringLiteral("cannot save %1: %2").arg(caminho, erro.detalhe);
}

}  // namespace salvamento

namespace {

constexpr double raioDoFundo = 8;
// Above the bottom of the screen, clear of a dock or a panel.
constexpr int distanciaDaBase = 96;

QString texto(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

SalvarDesenho::SalvarDesenho(const Pacote& pacote, Niveis& niveis) : pacote_(pacote), niveis_(niveis) {
    prazo_.setSingleShot(true);
    prazo_.setInterval(msDaConfirmacao);
    QObject::connect(&prazo_, &QTimer::timeout, &contexto_, [this] {
        if (confirmacao_) confirmacao_->hide();
    });
}

SalvarDesenho::~SalvarDesenho() = default;

void SalvarDesenho::recortar(bool recorta) {
    recorta_ = recorta;
    if (confirmacao_) confirmacao_->recortar(recorta);
}

QString SalvarDesenho::textoDaConfirmacao() const { return texto_ != nullptr ? texto_->text() : QString(); }

void SalvarDesenho::salvar(Imagem imagem, const std::optional<QString>& caminho, const QRect& tela,
                           std::function<void(const Resultado&)> pronto) {
    QString alvo;
    if (caminho) {
        alvo = QFileInfo(*caminho).absoluteFilePath();
    } else {
        const QString pasta = salvamento::pastaPadrao();
        // Made here, so that its name is known free before the work leaves this thread; a
        // folder that cannot be made is the error writing into it gives.
        QDir().mkpath(pasta);
        // Two saves within a second: the second must not take the name of one still being written.
        alvo = salvamento::caminhoLivre(pasta, agora(), [this](const QString& c) { return emCurso_.contains(c); });
    }
    emCurso_.insert(alvo);
    auto* vigia = new QFutureWatcher<std::optional<salvamento::Erro>>(&contexto_);
    QObject::connect(vigia, &QFutureWatcherBase::finished, &contexto_, [this, vigia, alvo, tela, pronto] {
        const Resultado resultado{alvo, vigia->result()};
        vigia->deleteLater();
        emCurso_.remove(alvo);
        if (resultado.erro) {
            qCWarning(diario, "%s", qUtf8Printable(salvamento::explicar(*resultado.erro, alvo)));
            confirmar(texto(localizado(pacote_, "Não foi possível salvar em %@",
                                       QDir::toNativeSeparators(resultado.erro->pasta).toStdString())),
                      tela);
        } else {
            ultimoSalvo_ = alvo;
            qCInfo(diario, "desenho salvo em %s", qUtf8Printable(alvo));
            confirmar(texto(localizado(pacote_, "Salvo como %@", QFileInfo(alvo).fileName().toStdString())), tela);
        }
        if (pronto) pronto(resultado);
    });
    vigia->setFuture(QtConcurrent::run(
        [imagem = std::move(imagem), alvo] { return salvamento::gravar(salvamento::png(imagem()), alvo); }));
}

void SalvarDesenho::copiar(Imagem imagem, const QRect& tela, std::function<void()> pronto) {
    auto* vigia = new QFutureWatcher<QByteArray>(&contexto_);
    QObject::connect(vigia, &QFutureWatcherBase::finished, &contexto_, [this, vigia, tela, pronto] {
        const QByteArray dados = vigia->result();
        vigia->deleteLater();
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), dados);
        // The clipboard owns the data from here; on X11 we keep answering for it until
        // something else is copied.
        QGuiApplication::clipboard()->setMimeData(mime);
        qCInfo(diario, "desenho copiado");
        confirmar(texto(pacote_.traduzir("Copiado para a área de transferência")), tela);
        if (pronto) pronto();
    });
    vigia->setFuture(QtConcurrent::run([imagem = std::move(imagem)] { return salvamento::png(imagem()); }));
}

void SalvarDesenho::confirmar(const QString& mensagem, const QRect& tela) {
    if (tela.isEmpty()) return;
    if (!confirmacao_) {
        confirmacao_ = std::make_unique<PainelSemTeclado>(niveis_, Nivel::dica, Qt::WindowTransparentForInput);
        confirmacao_->recortar(recorta_);
        texto_ = BarraDeFerramentas::placaDeTexto(*confirmacao_, raioDoFundo, 14, QMargins(14, 8, 14, 8));
    }
    texto_->setText(mensagem);
    confirmacao_->layout()->activate();
    const QSize tamanho = confirmacao_->size();
    confirmacao_->move(tela.center().x() - tamanho.width() / 2, tela.bottom() - distanciaDaBase - tamanho.height());
    confirmacao_->mostrar();
    prazo_.start();
}

}  // namespace tarvelo
