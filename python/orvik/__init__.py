"""Orvik from Python: the engine's classes, to make whole character-art games.

Subclass Object, ViewObject or Button and override event_handler, draw or on_click; the world
owns every object, as in C++. See docs/python.md.
"""

from ._orvik import *  # noqa: F401,F403
from ._orvik import EngineError, platform  # noqa: F401

__version__ = "4.16"
