# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A few X11 core requests spoken directly over the display's local socket.

Reading pixels through `import` costs a process and a full-screen PPM per sample, too slow
to time a 0.4 s ripple or a 1.5 s idle hiding; GetImage of a small area takes milliseconds.
Only what the tests need is here: the root window, GetImage, QueryPointer, QueryTree,
GetGeometry, GetWindowAttributes, TranslateCoordinates, GetProperty, InternAtom,
GetSelectionOwner, GetKeyboardMapping and GrabKey.
"""

import os
import socket
import struct


class ErroX(Exception):
    pass


def _pad(n):
    return (4 - n % 4) % 4


class Conexao:
    def __init__(self, display):
        numero = display.lstrip(":").split(".")[0]
        self._s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._s.settimeout(10)
        self._s.connect(f"/tmp/.X11-unix/X{numero}")
        self._s.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        cabeca = self._ler(8)
        if cabeca[0] != 1:
            motivo = self._ler(struct.unpack("<H", cabeca[6:8])[0] * 4)
            raise ErroX(f"X refused the connection: {motivo[:cabeca[1]]!r}")
        dados = self._ler(struct.unpack("<H", cabeca[6:8])[0] * 4)
        (_, self._base_dos_ids, _, _, tam_fornecedor, _, n_telas, n_formatos, ordem_imagem) = struct.unpack(
            "<IIIIHHBBB", dados[:23])
        self._ids = 0
        self.primeira_tecla, self.ultima_tecla = dados[26], dados[27]
        if ordem_imagem != 0:
            raise ErroX("only LSB-first images are handled")
        pos = 32 + tam_fornecedor + _pad(tam_fornecedor)
        self._bpp = {}
        for _ in range(n_formatos):
            profundidade, bpp = dados[pos], dados[pos + 1]
            self._bpp[profundidade] = bpp
            pos += 8
        (self.raiz, _, _, _, _, self.largura, self.altura) = struct.unpack("<IIIIIHH", dados[pos:pos + 24])
        self.profundidade = dados[pos + 38]
        self._seq = 0

    def fechar(self):
        self._s.close()

    def _ler(self, n):
        partes = []
        while n > 0:
            parte = self._s.recv(n)
            if not parte:
                raise ErroX("X closed the connection")
            partes.append(parte)
            n -= len(parte)
        return b"".join(partes)

    def _pedir(self, pedido):
        self._s.sendall(pedido)
        self._seq = (self._seq + 1) & 0xFFFF
        while True:
            cabeca = self._ler(32)
            if cabeca[0] == 0:
                codigo, seq = cabeca[1], struct.unpack("<H", cabeca[2:4])[0]
                if seq == self._seq:
                    raise ErroX(f"X error {codigo}")
                continue
            if cabeca[0] == 1:
                extra = struct.unpack("<I", cabeca[4:8])[0] * 4
                corpo = self._ler(extra)
                if struct.unpack("<H", cabeca[2:4])[0] == self._seq:
                    return cabeca, corpo
                continue
            # events are never selected; anything else is skipped

    def _enviar(self, pedido):
        """A request without a reply; its errors come at the next _pedir."""
        self._s.sendall(pedido)
        self._seq = (self._seq + 1) & 0xFFFF

    def _novo_id(self):
        self._ids += 1
        return self._base_dos_ids | self._ids

    def papel_de_parede(self, cor):
        """Names a pixmap of one colour as the root window's wallpaper (_XROOTPMAP_ID), as
        wallpaper setters do for compositors to draw; it lasts as long as this connection."""
        if self.profundidade not in (24, 32):
            raise ErroX(f"unsupported root depth {self.profundidade}")
        pixmap, gc = self._novo_id(), self._novo_id()
        pixel = (cor[0] << 16) | (cor[1] << 8) | cor[2]
        self._enviar(struct.pack("<BBHIIHH", 53, self.profundidade, 4, pixmap, self.raiz, 16, 16))
        self._enviar(struct.pack("<BxHIIII", 55, 5, gc, pixmap, 0x4, pixel))  # GCForeground
        self._enviar(struct.pack("<BxHIIhhHH", 70, 5, pixmap, gc, 0, 0, 16, 16))
        self._enviar(struct.pack("<BxHI", 60, 2, gc))
        self._enviar(struct.pack("<BBHIIIB3xII", 18, 0, 7, self.raiz, self.atomo("_XROOTPMAP_ID"), 20, 32, 1, pixmap))
        self.ponteiro()  # a reply: every request before it is done

    def imagem(self, x, y, largura, altura, janela=None):
        """RGB triples, row by row, of a rectangle of a window (the root by default)."""
        cabeca, corpo = self._pedir(struct.pack(
            "<BBHIhhHHI", 73, 2, 5, janela or self.raiz, x, y, largura, altura, 0xFFFFFFFF))
        bpp = self._bpp.get(cabeca[1], 32)
        if bpp != 32:
            raise ErroX(f"unsupported {bpp} bits per pixel")
        return Imagem(largura, altura, corpo)

    def ponteiro(self):
        cabeca, _ = self._pedir(struct.pack("<BxHI", 38, 2, self.raiz))
        return struct.unpack("<hh", cabeca[16:20])

    def filhas(self, janela):
        cabeca, corpo = self._pedir(struct.pack("<BxHI", 15, 2, janela))
        n = struct.unpack("<H", cabeca[16:18])[0]
        return list(struct.unpack(f"<{n}I", corpo[:4 * n]))

    def geometria(self, janela):
        """(x, y, width, height) of a window in root coordinates."""
        cabeca, _ = self._pedir(struct.pack("<BxHI", 14, 2, janela))
        largura, altura = struct.unpack("<HH", cabeca[16:20])
        cabeca, _ = self._pedir(struct.pack("<BxHIIhh", 40, 4, janela, self.raiz, 0, 0))
        x, y = struct.unpack("<hh", cabeca[12:16])
        return x, y, largura, altura

    def mapeada(self, janela):
        cabeca, _ = self._pedir(struct.pack("<BxHI", 3, 2, janela))
        return cabeca[26] == 2  # map-state Viewable

    def atomo(self, nome):
        dados = nome.encode()
        cabeca, _ = self._pedir(struct.pack("<BBHH2x", 16, 0, 2 + (len(dados) + _pad(len(dados))) // 4, len(dados))
                                + dados + b"\0" * _pad(len(dados)))
        return struct.unpack("<I", cabeca[8:12])[0]

    def dono_da_selecao(self, nome):
        """The window owning a selection such as _NET_WM_CM_S0, or 0."""
        cabeca, _ = self._pedir(struct.pack("<BxHI", 23, 2, self.atomo(nome)))
        return struct.unpack("<I", cabeca[8:12])[0]

    def propriedade(self, janela, atomo):
        """A STRING-like property's bytes (WM_CLASS is 67, WM_NAME 39), or b"" when absent."""
        _, corpo = self._pedir(struct.pack("<BBHIIIII", 20, 0, 6, janela, atomo, 0, 0, 4096))
        return corpo.rstrip(b"\0") if corpo else b""


    def tecla(self, simbolo):
        """The key code that types the keysym unshifted in the current layout, or None."""
        quantas = self.ultima_tecla - self.primeira_tecla + 1
        cabeca, corpo = self._pedir(struct.pack("<BxHBB2x", 101, 2, self.primeira_tecla, quantas))
        por_tecla = cabeca[1]
        for i in range(quantas):
            if struct.unpack("<I", corpo[4 * i * por_tecla:4 * i * por_tecla + 4])[0] == simbolo:
                return self.primeira_tecla + i
        return None

    def agarrar_tecla(self, tecla, modificadores):
        """A passive grab of the key with exactly these modifiers on the root, as another
        program's global shortcut; ErroX with the X error code when the server refuses it."""
        self._s.sendall(struct.pack("<BBHIHBBB3x", 33, 0, 4, self.raiz, modificadores, tecla, 1, 1))
        self._seq = (self._seq + 1) & 0xFFFF
        agarrar = self._seq
        # A round trip: any error of the grab arrives before its reply.
        self._s.sendall(struct.pack("<BxH", 43, 1))
        self._seq = (self._seq + 1) & 0xFFFF
        while True:
            cabeca = self._ler(32)
            if cabeca[0] == 0 and struct.unpack("<H", cabeca[2:4])[0] == agarrar:
                raise ErroX(f"X error {cabeca[1]}")
            if cabeca[0] == 1:
                self._ler(struct.unpack("<I", cabeca[4:8])[0] * 4)
                if struct.unpack("<H", cabeca[2:4])[0] == self._seq:
                    return


class Imagem:
    def __init__(self, largura, altura, dados):
        self.largura, self.altura, self._dados = largura, altura, dados

    def pixel(self, x, y):
        i = 4 * (y * self.largura + x)
        b, g, r = self._dados[i], self._dados[i + 1], self._dados[i + 2]
        return (r, g, b)

    def pixels(self):
        d = self._dados
        return [(d[i + 2], d[i + 1], d[i]) for i in range(0, len(d), 4)]


def janelas(conexao, raiz=None):
    """Every window below the root, depth first, in stacking order."""
    pilha, todas = [raiz or conexao.raiz], []
    while pilha:
        j = pilha.pop()
        for f in conexao.filhas(j):
            todas.append(f)
            pilha.append(f)
    return todas


def display_livre(inicio=70):
    """A display number with neither a lock file nor a socket."""
    for n in range(inicio, inicio + 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise ErroX("no free display number")
