"""An RFC 3161 time-stamp authority on this machine's loopback address: an
HTTP server whose every POST of a time-stamp query is answered by
`openssl ts -reply` with the throw-away authority's time-stamping key. It
stands in for the vendor's server that a release names with
`tools/sign --timestamp`, so that the tests sign exactly as a release does,
without the network."""

import http.server
import subprocess
import tempfile
import threading
from pathlib import Path

# The policy is the example one of openssl's own documentation.
CONFIG = """\
[tsa]
default_tsa = throwaway
[throwaway]
serial = {folder}/serial
signer_cert = {certificate}
certs = {root}
signer_key = {key}
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ordering = yes
tsa_name = yes
ess_cert_id_chain = no
ess_cert_id_alg = sha256
"""


class TimeStampServer:
    """Serves until stop(); `url` is what osslsigncode's -ts takes."""

    def __init__(self, authority):
        self.folder = Path(tempfile.mkdtemp(prefix="tsa-", dir=authority.folder))
        (self.folder / "serial").write_text("01\n")
        self.config = self.folder / "tsa.cnf"
        self.config.write_text(CONFIG.format(folder=self.folder, certificate=authority.tsa,
                                             root=authority.root, key=authority.tsa_key))
        self.replies = 0
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers["Content-Length"]))
                reply = server.reply(query)
                self.send_response(200 if reply else 500)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *arguments):
                pass

        # One request at a time: `openssl ts` counts its serial number in a file.
        self.http = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.http.server_port}/"
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    def reply(self, query):
        query_file, reply_file = self.folder / "query.tsq", self.folder / "reply.tsr"
        query_file.write_bytes(query)
        result = subprocess.run(["openssl", "ts", "-reply", "-config", str(self.config),
                                 "-queryfile", str(query_file), "-out", str(reply_file)],
                                capture_output=True)
        if result.returncode != 0:
            return b""
        self.replies += 1
        return reply_file.read_bytes()

    def stop(self):
        self.http.shutdown()
        self.http.server_close()
        self.thread.join()
