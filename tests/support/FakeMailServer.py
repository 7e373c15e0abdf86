"""POP3 and SMTP server for fault tests, scripted from the command line to misbehave as a
provider's server can. POP3 serves the files of a folder, one mail each, in name order, and
removes a file only when a session that deleted it ends with an accepted QUIT. Every line
received and every deletion carried out is noted in a log file:
  "POP3 <session> C: <line>", "SMTP <session> C: <line>", "DELETED <name>",
  "POP3 <session> closed without QUIT", "SMTP <session> DATA <bytes>".

Faults (--fault), in the first session only unless --fault-always:
  close-mid-retr, reset-mid-retr, stall-mid-retr  RETR of --fault-message sends half the mail,
                                                  then closes, resets or falls silent
  uidl-refused                                    UIDL answers -ERR
  list-refused                                    LIST answers -ERR
  dele-refused                                    DELE answers -ERR
  quit-refused                                    QUIT answers -ERR and deletes nothing
  login-refused                                   PASS answers -ERR, SMTP AUTH answers 535
  wrong-list-size, short-list-size                LIST gives --fault-message 10 bytes too many,
                                                  or 10 too few
  stall-data                                      SMTP: no answer after the mail data
  close-mid-data                                  SMTP: the connection closes halfway through
                                                  the data of the session's --fault-message mail
  greylist                                        SMTP: the first RCPT for each recipient answers
                                                  451 (try again later), later ones are taken
  rcpt-refused                                    SMTP: RCPT answers 550 (refused for good)
  flood, trickle, long-line                       SMTP answers EHLO, POP3 answers UIDL, with
                                                  lines that never end: as fast as it can, one
                                                  every --trickle-seconds, or one line without
                                                  an end; "<kind> <session> sent <bytes>" is
                                                  noted when the client gives up
"""
import argparse
import base64
import os
import signal
import socket
import socketserver
import struct
import sys
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--pop3-port", type=int, required=True)
parser.add_argument("--smtp-port", type=int, required=True)
parser.add_argument("--mailbox", required=True)
parser.add_argument("--log", required=True)
parser.add_argument("--fault", default="")
parser.add_argument("--fault-message", type=int, default=2)
parser.add_argument("--fault-always", action="store_true")
parser.add_argument("--smtp-auth", default="PLAIN LOGIN", help="mechanisms EHLO offers; empty: no AUTH")
parser.add_argument("--smtp-no-ehlo", action="store_true", help="EHLO is refused, HELO works")
parser.add_argument("--trickle-seconds", type=float, default=0.3)
parser.add_argument("--pop3-pipelining", action="store_true", help="CAPA lists PIPELINING; else CAPA is refused")
args = parser.parse_args()

lock = threading.Lock()
sessions = {"POP3": 0, "SMTP": 0}


def note(line):
    with lock, open(args.log, "a") as log:
        log.write(line + "\n")


def start_session(kind):
    with lock:
        sessions[kind] += 1
        number = sessions[kind]
    return number, args.fault if (args.fault_always or number == 1) else ""


def stuffed(mail):
    lines = mail.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join((b"." + line if line.startswith(b".") else line) + b"\r\n" for line in lines)


class Session(socketserver.StreamRequestHandler):
    def send(self, line):
        self.wfile.write(line.encode("latin-1") + b"\r\n")

    def session(self, kind, greeting):
        """The session's number, its fault and its lines; a connection that closes before its
        first line (a probe whether the port is open) is no session."""
        self.send(greeting)
        first = self.rfile.readline()
        if not first:
            return None, "", iter(())
        number, fault = start_session(kind)
        return number, fault, self.lines(kind, number, first)

    def lines(self, kind, number, raw):
        while raw:
            line = raw.rstrip(b"\r\n").decode("latin-1")
            note("%s %d C: %s" % (kind, number, line))
            yield line
            raw = self.rfile.readline()

    def endless(self, kind, number, fault, first, line):
        """Sends the first bytes, then the fault's endless reply until the client closes."""
        sent = 0
        try:
            self.wfile.write(first)
            if fault == "long-line":
                chunk = b"x" * 65536
            elif fault == "flood":
                chunk = (line + "\r\n").encode("latin-1") * 1000
            else:
                chunk = (line + "\r\n").encode("latin-1")
            while True:
                self.wfile.write(chunk)
                self.wfile.flush()
                sent += len(chunk)
                if fault == "trickle":
                    time.sleep(args.trickle_seconds)
        except OSError:
            pass
        note("%s %d sent %d" % (kind, number, sent))

    def stall(self):
        # Silent until the client gives up and closes.
        self.request.settimeout(0.2)
        deadline = time.time() + 60
        while time.time() < deadline:
            try:
                if not self.request.recv(4096):
                    return
            except socket.timeout:
                pass
            except OSError:
                return


class Pop3(Session):
    def handle(self):
        number, fault, lines = self.session("POP3", "+OK fake POP3 ready")
        if number is None:
            return
        names = sorted(os.listdir(args.mailbox))
        mails = []
        for name in names:
            with open(os.path.join(args.mailbox, name), "rb") as f:
                mails.append(f.read())
        deleted = set()
        for line in lines:
            verb, _, argument = line.partition(" ")
            verb = verb.upper()
            message = int(argument.split()[0]) if argument.split() and argument.split()[0].isdigit() else 0
            valid = 1 <= message <= len(mails) and message not in deleted
            if verb == "PASS" and fault == "login-refused":
                self.send("-ERR [AUTH] invalid credentials")
            elif verb in ("USER", "PASS", "NOOP"):
                self.send("+OK")
            elif verb == "CAPA" and args.pop3_pipelining:
                for line in ("+OK", "UIDL", "PIPELINING", "."):
                    self.send(line)
            elif verb == "STAT":
                live = [m for i, m in enumerate(mails, 1) if i not in deleted]
                self.send("+OK %d %d" % (len(live), sum(len(m) for m in live)))
            elif verb == "LIST" and fault == "list-refused":
                self.send("-ERR not here")
            elif verb == "LIST":
                self.send("+OK")
                for i, mail in enumerate(mails, 1):
                    if i not in deleted:
                        extra = {"wrong-list-size": 10, "short-list-size": -10}.get(fault, 0) if i == args.fault_message else 0
                        self.send("%d %d" % (i, len(mail) + extra))
                self.send(".")
            elif verb == "UIDL" and fault in ("flood", "trickle", "long-line"):
                self.endless("POP3", number, fault, b"+OK\r\n", "1 mail-01")
                return
            elif verb == "UIDL" and fault == "uidl-refused":
                self.send("-ERR not supported")
            elif verb == "UIDL":
                self.send("+OK")
                for i, name in enumerate(names, 1):
                    if i not in deleted:
                        self.send("%d %s" % (i, name))
                self.send(".")
            elif verb == "TOP" and valid:
                head = mails[message - 1].split(b"\r\n\r\n", 1)[0] + b"\r\n\r\n"
                self.send("+OK")
                self.wfile.write(stuffed(head) + b".\r\n")
            elif verb == "RETR" and valid:
                data = stuffed(mails[message - 1])
                self.send("+OK %d octets" % len(mails[message - 1]))
                if message == args.fault_message and fault.endswith("-mid-retr"):
                    self.wfile.write(data[: len(data) // 2])
                    self.wfile.flush()
                    if fault == "reset-mid-retr":
                        self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    elif fault == "stall-mid-retr":
                        self.stall()
                    note("POP3 %d closed without QUIT" % number)
                    return
                self.wfile.write(data + b".\r\n")
            elif verb == "DELE" and fault == "dele-refused":
                self.send("-ERR cannot delete")
            elif verb == "DELE" and valid:
                deleted.add(message)
                self.send("+OK")
            elif verb == "RSET":
                deleted.clear()
                self.send("+OK")
            elif verb == "QUIT" and fault == "quit-refused":
                self.send("-ERR some deleted messages not removed")
                return
            elif verb == "QUIT":
                for i in sorted(deleted):
                    os.remove(os.path.join(args.mailbox, names[i - 1]))
                    note("DELETED " + names[i - 1])
                self.send("+OK bye")
                return
            else:
                self.send("-ERR no")
        note("POP3 %d closed without QUIT" % number)


greylisted = set()


def first_try(rcpt_line):
    with lock:
        known = rcpt_line in greylisted
        greylisted.add(rcpt_line)
    return not known


class Smtp(Session):
    def handle(self):
        number, fault, lines = self.session("SMTP", "220 fake SMTP ready")
        mails = 0
        for line in lines:
            verb = line.split(" ")[0].upper()
            if verb == "EHLO" and fault in ("flood", "trickle", "long-line"):
                self.endless("SMTP", number, fault, b"250-" if fault == "long-line" else b"250-fake\r\n", "250-SIZE")
                return
            elif verb == "EHLO" and args.smtp_no_ehlo:
                self.send("502 command not implemented")
            elif verb == "EHLO":
                offers = ["250-fake"] + (["250-AUTH " + args.smtp_auth] if args.smtp_auth else [])
                for offer in offers:
                    self.send(offer)
                self.send("250 8BITMIME")
            elif verb == "HELO":
                self.send("250 fake")
            elif verb == "AUTH":
                mechanism = line.split(" ")[1].upper()
                if mechanism == "LOGIN":
                    self.send("334 VXNlcm5hbWU6")
                    next(lines)
                    self.send("334 UGFzc3dvcmQ6")
                    next(lines)
                note("SMTP %d AUTH %s" % (number, mechanism))
                self.send("535 5.7.8 invalid credentials" if fault == "login-refused" else "235 ok")
            elif verb == "RCPT" and fault == "greylist" and first_try(line):
                self.send("451 4.7.1 greylisted, try again later")
            elif verb == "RCPT" and fault == "rcpt-refused":
                self.send("550 5.1.1 no such user")
            elif verb in ("MAIL", "RCPT", "RSET", "NOOP"):
                self.send("250 ok")
            elif verb == "DATA":
                self.send("354 go on")
                mails += 1
                size = 0
                for data in lines:
                    if data == ".":
                        break
                    size += len(data) + 2
                    if fault == "close-mid-data" and mails == args.fault_message and size > 200:
                        note("SMTP %d closed mid-data" % number)
                        return
                note("SMTP %d DATA %d" % (number, size))
                if fault == "stall-data":
                    self.stall()
                    return
                self.send("250 accepted")
            elif verb == "QUIT":
                self.send("221 bye")
                return
            else:
                self.send("500 no")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


servers = [Server(("127.0.0.1", args.pop3_port), Pop3), Server(("127.0.0.1", args.smtp_port), Smtp)]
for server in servers:
    threading.Thread(target=server.serve_forever, daemon=True).start()
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
print("ready", flush=True)
while True:
    signal.pause()
