"""Real interactive bash and zsh in a tmux pseudo-terminal, typed at and read
back as a user would see them.

Nothing here waits for a quiet spell or a fixed time. The line editor reads
keys one after another, so a key typed after a Tab is handled only once the
Tab's work is on the screen: every wait is for such a marker, and the limit
on it (generous: a loaded machine may take seconds) matters only when
something is wrong. A wait fails sooner where the shell is seen to have
handled every key and to wait for the next without showing the marker."""

import fcntl
import os
import select
import shutil
import struct
import subprocess
import tempfile
import termios
import time
import uuid

import shells

PROMPT = "PROMPT> "
# Found once: each look at the screen starts a client.
TMUX = shutil.which("tmux") or "tmux"
# Long enough for a Tab on a busy machine; costs nothing when things go well.
TIMEOUT = int(os.environ.get("TABTREE_TEST_TIMEOUT", "60"))
# How long a wait goes on once the shell is seen to have handled every key
# (asleep on the terminal, nothing queued, no child): what it has not shown
# by then will not come, and a failure costs seconds, not the whole limit.
SETTLED = float(os.environ.get("TABTREE_TEST_SETTLED", "3"))
# Where an idle shell sleeps: readline in select, zsh's editor in poll or
# in a read of the terminal.
_WAITS_FOR_KEYS = {"do_select", "core_sys_select", "do_sys_poll", "poll_schedule_timeout",
                   "wait_woken", "n_tty_read"}


class Terminal:
    """One interactive shell in a tmux window of its own."""

    def __init__(self, shell, home, cwd=None, width=150, height=45, rc=False, env=None):
        """`rc`: start as a user's shell does, reading ~/.bashrc or ~/.zshrc
        (but no system-wide start-up files). `env`: more variables."""
        self.socket = "tabtree-" + uuid.uuid4().hex[:12]
        self.width = width
        self.home = home
        self.shell = shell
        environment = {
            "HOME": home,
            "ZDOTDIR": home,
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "TERM": "xterm-256color",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "INPUTRC": "/dev/null",
            "PS1": PROMPT,
            "PROMPT": PROMPT,
            "HISTFILE": "/dev/null",
        }
        environment.update(env or {})
        if rc:
            options = {"bash": ["--noprofile", "--rcfile", os.path.join(home, ".bashrc"), "-i"],
                       "zsh": ["-d", "-i"]}[shell]
        else:
            options = {"bash": ["--norc", "--noprofile", "-i"], "zsh": ["-f", "-i"]}[shell]
        command = [shells.binary(shell)] + options
        argv = ["env", "-i"] + ["%s=%s" % kv for kv in environment.items()] + command
        self.control = Control([TMUX, "-L", self.socket, "-u", "-f", "/dev/null", "-C",
                                "new-session", "-x", str(width), "-y", str(height),
                                "-c", cwd or home, "-s", "t", " ".join(_quote(a) for a in argv)])
        try:
            self.control.command("set-option -g status off")
            pid, self.tty = self.control.command(
                "display-message -p -t t '#{pane_pid} #{pane_tty}'").decode().split()
            self.pid = int(pid)
            self.wait_for(lambda screen: PROMPT.rstrip() in screen, "the first prompt")
            if shell == "zsh":
                # Keep the prompt exactly as set, whatever zsh -f makes of PS1.
                self.run("PS1='%s'; unsetopt PROMPT_SP" % PROMPT)
        except BaseException:
            # No shell left behind, whatever state it is in.
            self.close()
            raise

    def close(self):
        control = getattr(self, "control", None)
        if control is None or not control.close():
            subprocess.run([TMUX, "-L", self.socket, "kill-server"], capture_output=True)

    def screen(self):
        return self.control.command("capture-pane -p -t t").decode("utf-8", "replace")

    def keys(self, *keys):
        if keys:
            self.send(keys)

    def send(self, *steps):
        """Types each step: a text as it is (its bytes, which no parser reads),
        or a tuple of key names."""
        lines = []
        for step in steps:
            if isinstance(step, str):
                if step:
                    lines.append("send-keys -t t -H " + step.encode().hex(" "))
            elif step:
                lines.append("send-keys -t t " + " ".join(_quote(key) for key in step))
        self.control.command(*lines)

    def wait_for(self, predicate, what, timeout=TIMEOUT):
        """The screen once `predicate` holds for it; a failure shows the
        screen last seen. Fails sooner once the shell has settled (SETTLED)
        without it."""
        deadline = time.monotonic() + timeout
        settled = None
        screen = self.screen()
        while not predicate(screen):
            now = time.monotonic()
            left = deadline - now
            if left <= 0:
                raise AssertionError("waited %d s for %s; the screen shows:\n%s"
                                     % (timeout, what, screen))
            if not self.waits_for_keys():
                settled = None
            elif settled is None:
                settled = now
            elif now - settled >= SETTLED:
                # What the shell wrote before it settled is on the screen by
                # now: a last look decides.
                screen = self.screen()
                if predicate(screen):
                    break
                raise AssertionError("the shell handled every key and waits for more, but"
                                     " shows no %s; the screen shows:\n%s" % (what, screen))
            # A look costs nothing but a line to the server; the next one is
            # once the shell has written to the screen (or a while has gone).
            self.control.wait_for_output(min(left, 0.5))
            screen = self.screen()
        return screen

    def waits_for_keys(self):
        """Whether the shell has handled every key typed and all it wrote
        has reached the terminal: it sleeps where an editor waits for a key,
        with no process of its own running, and the terminal holds nothing
        for it to read or for tmux to show. False where that cannot be told."""
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                state = f.read().rpartition(")")[2].split()[0]
            with open("/proc/%d/wchan" % self.pid) as f:
                wchan = f.read().strip()
            task = "/proc/%d/task" % self.pid
            for thread in os.listdir(task):
                with open(os.path.join(task, thread, "children")) as f:
                    if f.read().strip():
                        return False
            fd = os.open(self.tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
            try:
                queued = [struct.unpack("i", fcntl.ioctl(fd, request, b"\0" * 4))[0]
                          for request in (termios.FIONREAD, termios.TIOCOUTQ)]
            finally:
                os.close(fd)
        except OSError:
            return False
        return state == "S" and wchan in _WAITS_FOR_KEYS and queued == [0, 0]

    # In band: the editor reads these after whatever is still queued. Both
    # editors' emacs bindings: end of line, then kill back to its start.
    CLEAR_LINE = ("C-e", "C-u")

    def clear_line(self):
        self.send(self.CLEAR_LINE)

    def clear(self):
        """An empty screen with a fresh prompt at the top."""
        self.send(self.CLEAR_LINE + ("C-l",))
        self.wait_for(lambda s: s.strip() == PROMPT.rstrip(), "a cleared screen")

    def run(self, command, timeout=TIMEOUT):
        """Runs `command` and waits until the prompt is back after it."""
        marker = "done-" + uuid.uuid4().hex[:8]
        self.send(self.CLEAR_LINE, "%s; echo %s" % (command, marker), ("Enter",))
        self.wait_for(lambda s: ("\n" + marker + "\n") in ("\n" + s)
                      and s.rstrip().endswith(PROMPT.rstrip()), "the output of %r" % command,
                      timeout)

    def complete(self, typed, keys=("Tab",), then="#"):
        """Types `typed` on a clean line, presses `keys`, then types `then`
        where the cursor stands, and returns the screen once `then` shows on
        the line: by then the keys before it have been handled. `then` must
        be something the keys do not insert themselves."""
        self.clear()
        self.send(typed, tuple(keys), then)
        return self.wait_for(
            lambda s: (command_line(s) or "").count(then) > typed.count(then),
            "%r after %r and %s" % (then, typed, " ".join(keys)))


def command_line(screen):
    """The last line holding the prompt: what the user's line reads now."""
    lines = [l for l in screen.splitlines() if l.startswith(PROMPT.rstrip())]
    return lines[-1][len(PROMPT):] if lines else None


class Control:
    """One tmux client in control mode for the terminal's life: a command is a
    line written to it, answered with a block between "%begin" and "%end"
    (or "%error"); "%output" lines between blocks say the pane was written."""

    def __init__(self, argv):
        self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0)
        self.pending = b""
        try:
            # The block of the command that started the client.
            self._answer("starting tmux")
        except BaseException:
            self.close()
            raise

    def command(self, *lines):
        """Runs each line as a tmux command; the last one's output."""
        if not lines:
            return b""
        try:
            self.process.stdin.write("".join(line + "\n" for line in lines).encode())
        except BrokenPipeError:
            raise AssertionError("tmux is gone") from None
        for line in lines:
            output = self._answer(line)
        return output

    def wait_for_output(self, timeout):
        """Returns once the pane has been written to, or `timeout` has gone."""
        deadline = time.monotonic() + timeout
        while True:
            line = self._line(deadline)
            if line is None or line.startswith(b"%output "):
                break
        # Whatever else is here already says no more than that (no command
        # is waiting for an answer).
        self.pending = self.pending[self.pending.rfind(b"\n") + 1:]

    def _answer(self, what):
        deadline = time.monotonic() + TIMEOUT
        begin = None
        while begin is None:
            line = self._line(deadline)
            if line is None:
                raise AssertionError("tmux did not answer %r" % what)
            if line.startswith(b"%begin "):
                begin = line.split(b" ")[1:3]
        output = []
        while True:
            line = self._line(deadline)
            if line is None:
                raise AssertionError("tmux did not finish %r" % what)
            # Only the line that closes this very block: a screen may show
            # "%end" too.
            words = line.split(b" ")
            if words[0] in (b"%end", b"%error") and words[1:3] == begin:
                if words[0] == b"%error":
                    raise AssertionError("tmux refused %r: %s" % (what, b"\n".join(output)))
                return b"".join(l + b"\n" for l in output)
            output.append(line)

    def _line(self, deadline):
        """The next line from tmux, or None at `deadline` or its end."""
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                return None
            data = os.read(self.process.stdout.fileno(), 1 << 16)
            if not data:
                return None
            self.pending += data
        line, self.pending = self.pending.split(b"\n", 1)
        return line

    def close(self):
        """Ends the server and the client; whether both went as asked."""
        if self.process.stdout.closed:
            return self.ended
        ended = True
        try:
            self.process.stdin.write(b"kill-server\n")
            self.process.stdin.close()
        except (BrokenPipeError, ValueError):
            ended = False
        # Read to the end: a client with output still to write would wait
        # for that before it exits.
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if select.select([self.process.stdout], [], [], deadline - time.monotonic())[0] \
                    and not os.read(self.process.stdout.fileno(), 1 << 16):
                break
        try:
            self.process.wait(timeout=max(deadline - time.monotonic(), 1))
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            ended = False
        self.process.stdout.close()
        self.ended = ended
        return ended


def _quote(arg):
    return "'" + arg.replace("'", "'\\''") + "'"


class Sandbox:
    """A home folder that the shells start in and write to."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="tabtree-shell-")

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)
