# labels: install
"""The module installed as a Python programmer installs it: by cmake --install, and by pip from
a copy of the repository into a virtual environment, with nothing but Debian's packages."""

import os
import shutil
import subprocess
import sys

from conftest import BINARY_DIR, SOURCE_DIR, game_lines

GAME = """
import orvik
class Hero(orvik.Object):
    def __init__(self):
        super().__init__()
        self.register_interest(orvik.STEP_EVENT)
    def event_handler(self, event):
        if event.get_step_count() == 2:
            orvik.LogManager.get_instance().write_log("Hero | three steps from " + orvik.__file__)
            orvik.GameManager.get_instance().set_game_over()
        return 1
game = orvik.GameManager.get_instance()
game.start_up()
Hero()
game.run()
game.shut_down()
"""


def play(python, tmp_path, environment):
    """Runs the small game above headless with `python` and `environment`; its "Hero |" lines."""
    (tmp_path / "ov-config.txt").write_text("headless:true,\nframe_time:1,\n")
    log = tmp_path / "orvik.log"
    environment = dict(environment, ORVIK_CONFIG=str(tmp_path / "ov-config.txt"), ORVIK_LOG=str(log))
    done = subprocess.run([python, "-c", GAME], cwd=str(tmp_path), env=environment, capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    return game_lines(str(log))


def test_cmake_install_puts_the_package_below_the_prefix(tmp_path):
    prefix = tmp_path / "prefix"
    done = subprocess.run(["cmake", "--install", BINARY_DIR, "--component", "python", "--prefix", str(prefix)],
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    (site,) = [root for root, folders, _ in os.walk(prefix) if "orvik" in folders]
    installed = sorted(os.listdir(os.path.join(site, "orvik")))
    assert [f for f in installed if not f.startswith("_orvik")] == ["__init__.py", "__init__.pyi", "platform.pyi", "py.typed"]
    assert any(f.startswith("_orvik") and f.endswith(".so") for f in installed)
    environment = dict(os.environ, PYTHONPATH=site)
    assert play(sys.executable, tmp_path, environment) == ["Hero | three steps from %s/orvik/__init__.py" % site]


def copy_of_the_source(target):
    """A copy of the repository's files without its builds, which pip may write into as it builds
    (setuptools' build folder, the egg-info), so that the checkout itself stays as it is."""
    def left_out(folder, names):
        at_top = os.path.samefile(folder, SOURCE_DIR)
        return [n for n in names if n in (".git", "__pycache__") or n.endswith(".egg-info")
                or (at_top and n.startswith("build"))]
    shutil.copytree(SOURCE_DIR, str(target), ignore=left_out, symlinks=True)
    return str(target)


def test_pip_installs_the_module_into_a_virtual_environment(tmp_path):
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True, timeout=120)
    python = str(venv / "bin" / "python3")
    environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    environment["ORVIK_PYTHON_BUILD_DIR"] = str(tmp_path / "build")
    source = copy_of_the_source(tmp_path / "source")
    done = subprocess.run([python, "-m", "pip", "install", "-v", "--no-build-isolation", "--no-index", source],
                          env=environment, capture_output=True, text=True, timeout=3000)
    assert done.returncode == 0, done.stdout[-3000:] + done.stderr[-3000:]
    # With -v, pip shows the build as it goes: the line that starts it and the compiler's steps.
    assert "Building the engine and the module in %s with " % environment["ORVIK_PYTHON_BUILD_DIR"] in done.stderr
    assert "Building CXX object" in done.stderr

    (line,) = play(python, tmp_path, environment)
    assert line.startswith("Hero | three steps from " + str(venv))
