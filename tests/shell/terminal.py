"""Real interactive bash and zsh in a tmux pseudo-terminal, typed at and read
back as a user would see them.

Nothing here waits for a quiet spell or a fixed time. The line editor reads
keys one after another, so a key typed after a Tab is handled only once the
Tab's work is on the screen: every wait is for such a marker, and the limit
on it (generous: a loaded machine may take seconds) matters only when
something is wrong."""

import os
import shutil
import subprocess
import tempfile
import time
import uuid

import shells

PROMPT = "PROMPT> "
# Found once: each look at the screen starts a client.
TMUX = shutil.which("tmux") or "tmux"
# Long enough for a Tab on a busy machine; costs nothing when things go well.
TIMEOUT = int(os.environ.get("TABTREE_TEST_TIMEOUT", "60"))


class Terminal:
    """One interactive shell in a tmux window of its own."""

    def __init__(self, shell, home, cwd=None, width=150, height=45, rc=False, env=None):
        """`rc`: start as a user's shell does, reading ~/.bashrc or ~/.zshrc
        (but no system-wide start-up files). `env`: more variables."""
        self.socket = "tabtree-" + uuid.uuid4().hex[:12]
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
        self._tmux("-f", "/dev/null", "new-session", "-d", "-x", str(width), "-y", str(height),
                   "-c", cwd or home, "-s", "t", " ".join(_quote(a) for a in argv))
        try:
            self._tmux("set-option", "-g", "status", "off")
            self.wait_for(lambda screen: PROMPT.rstrip() in screen, "the first prompt")
            if shell == "zsh":
                # Keep the prompt exactly as set, whatever zsh -f makes of PS1.
                self.run("PS1='%s'; unsetopt PROMPT_SP" % PROMPT)
        except BaseException:
            # No shell left behind, whatever state it is in.
            self.close()
            raise

    def _tmux(self, *args):
        return subprocess.run([TMUX, "-L", self.socket, "-u"] + list(args), check=True,
                              capture_output=True, text=True).stdout

    def close(self):
        subprocess.run([TMUX, "-L", self.socket, "kill-server"], capture_output=True)

    def screen(self):
        return self._tmux("capture-pane", "-p", "-t", "t")

    def keys(self, *keys):
        if keys:
            self.send(keys)

    def send(self, *steps):
        """Types each step: a text as it is, or a tuple of key names. One
        tmux client for them all where it can (a text ending in ";" would
        end the command there)."""
        args = []
        for step in steps:
            if isinstance(step, str) and step.endswith(";"):
                if args:
                    self._tmux(*args[:-1])
                    args = []
                self._tmux("send-keys", "-t", "t", "-l", step)
                continue
            if isinstance(step, str):
                if step:
                    args += ["send-keys", "-t", "t", "-l", step, ";"]
            elif step:
                args += ["send-keys", "-t", "t"] + list(step) + [";"]
        if args:
            self._tmux(*args[:-1])

    def wait_for(self, predicate, what, timeout=TIMEOUT):
        """The screen once `predicate` holds for it; a failure shows the
        screen last seen."""
        deadline = time.monotonic() + timeout
        screen = self.screen()
        # Each look is a tmux client started: more and more seldom, up to
        # 20 a second, so that many terminals side by side leave the cores
        # to the shells.
        pause = 0.01
        while not predicate(screen):
            if time.monotonic() > deadline:
                raise AssertionError("waited %d s for %s; the screen shows:\n%s"
                                     % (timeout, what, screen))
            time.sleep(pause)
            pause = min(pause * 1.5, 0.05)
            screen = self.screen()
        return screen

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


def _quote(arg):
    return "'" + arg.replace("'", "'\\''") + "'"


class Sandbox:
    """A home folder that the shells start in and write to."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="tabtree-shell-")

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)
