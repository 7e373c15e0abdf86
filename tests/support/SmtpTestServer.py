"""SMTP server for the integration tests: one user, STARTTLS offered, every login noted in a
log file, every accepted message written into a maildir so that POP3 can serve it. Recipients
at refused.example are refused, as a provider refuses an unknown address."""
import argparse
import os
import signal
import ssl
import sys
import time
import uuid

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

parser = argparse.ArgumentParser()
for name in ("--port", "--user", "--password", "--maildir", "--uid", "--cert", "--key", "--log"):
    parser.add_argument(name, required=True)
args = parser.parse_args()
uid = int(args.uid)


def note(line):
    with open(args.log, "a") as log:
        log.write(line + "\n")


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().endswith("@refused.example"):
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        name = "%d.%s.test" % (time.time(), uuid.uuid4().hex)
        temp = os.path.join(args.maildir, "tmp", name)
        with open(temp, "wb") as f:
            f.write(envelope.original_content)
        os.chown(temp, uid, uid)
        os.rename(temp, os.path.join(args.maildir, "new", name))
        note("DATA " + " ".join(envelope.rcpt_tos))
        return "250 Message accepted for delivery"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
          and auth_data.password.decode() == args.password)
    note(("AUTH " if ok else "REFUSED ") + mechanism)
    return AuthResult(success=ok, handled=False)


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(args.cert, args.key)
controller = Controller(Handler(), hostname="127.0.0.1", port=int(args.port), authenticator=authenticator,
                        auth_require_tls=False, tls_context=context)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
controller.start()
print("ready", flush=True)
try:
    while True:
        signal.pause()
finally:
    controller.stop()
