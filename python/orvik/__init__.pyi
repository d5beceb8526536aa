"""Type stubs of orvik, written by python/make_stubs.py from the module itself."""

from typing import Any, ClassVar, List, Optional, Tuple, overload

import numpy
import numpy.typing

from . import platform as platform

__version__: str

class Animation:
    """What an object needs to play a sprite: the sprite, its frame and slowdown count."""
    def __init__(self) -> None:
        """An animation of no sprite, which draws nothing."""
    def deserialize(self, text: str) -> int:
        """Applies an attribute text; always 0."""
    def draw(self, position: Vector) -> int:
        """Draws the current frame centred on a world position, then advances."""
    def get_box(self) -> Box:
        """The sprite's size centred on the origin."""
    def get_index(self) -> int:
        """The frame drawn next, from 0."""
    def get_name(self) -> str:
        """The label of the sprite."""
    def get_slowdown_count(self) -> int:
        """The draws of the current frame so far, or -1 when frozen."""
    def get_sprite(self) -> Optional[Sprite]:
        """The sprite playing, or None."""
    def serialize(self, attr: str = ...) -> str:
        """The attribute text of the sprite's name, index and slowdown count."""
    def set_index(self, index: int) -> None:
        """Sets the frame drawn next, from 0."""
    def set_name(self, name: str) -> None:
        """Sets the label of the sprite, to find it again."""
    def set_slowdown_count(self, slowdown_count: int) -> None:
        """Sets the draws of the current frame so far; -1 freezes the animation."""
    def set_sprite(self, sprite: Optional[Sprite]) -> None:
        """Plays `sprite` from frame 0 and takes its label as the name; None draws nothing."""

class Box:
    """A rectangle in the world: a top-left corner and its extents, in cells."""
    def __eq__(self, other: object) -> bool:
        """Whether corner and extents are equal."""
    @overload
    def __init__(self) -> None:
        """An empty box at (0, 0)."""
    @overload
    def __init__(self, corner: Vector, horizontal: float, vertical: float) -> None:
        """The box of top-left `corner`, `horizontal` cells wide and `vertical` high."""
    def get_corner(self) -> Vector:
        """The top-left corner."""
    def get_horizontal(self) -> float:
        """The width, in cells."""
    def get_vertical(self) -> float:
        """The height, in cells."""
    def set_corner(self, corner: Vector) -> None:
        """Sets the top-left corner."""
    def set_horizontal(self, horizontal: float) -> None:
        """Sets the width, in cells."""
    def set_vertical(self, vertical: float) -> None:
        """Sets the height, in cells."""

class Object:
    """The base of everything in the world; the world owns it from its __init__ on."""
    def __init__(self) -> None:
        """Makes the object, which enters the world at once; RuntimeError before start_up()."""
    def advance_path(self) -> None:
        """Walks the path one step."""
    def apply_acceleration(self) -> None:
        """Adds the acceleration to the velocity."""
    def deserialize(self, text: str) -> int:
        """Applies an attribute text; always 0."""
    def draw(self) -> int:
        """Called every frame to draw the object; the engine's own draws its animation and shape."""
    def event_handler(self, event: Event) -> int:
        """Called with every event the object gets: 1 when it handled it, else 0 (or None)."""
    @overload
    def find_path(self, goal: Vector) -> None:
        """Searches a path to `goal`, which the object follows once found; a PATH_EVENT tells the end."""
    @overload
    def find_path(self, target: Object) -> None:
        """Searches a path to the object `target`, ending where the two would touch."""
    def get_acceleration(self) -> Vector:
        """What is added to the velocity after every step."""
    def get_altitude(self) -> int:
        """The drawing layer, 0 to MAX_ALTITUDE; 2 by default."""
    def get_animation(self) -> Animation:
        """A copy of the animation: the sprite played and how far."""
    def get_avoid_collisions(self) -> bool:
        """Whether a HARD object slides along a HARD obstacle instead of stopping."""
    def get_box(self) -> Box:
        """The extent relative to the position, for collisions and view culling."""
    def get_direction(self) -> Vector:
        """The direction of motion."""
    def get_drawn_box(self) -> Box:
        """The cells of the view the object's drawing covers."""
    def get_event_count(self) -> int:
        """How many event types the object is registered for."""
    def get_follow_path(self) -> bool:
        """Whether each step walks the object along its path."""
    def get_id(self) -> int:
        """A number unique in the program, from 1 in creation order."""
    def get_no_soft(self) -> bool:
        """Whether the object may not move onto a SOFT object."""
    def get_path(self) -> Path:
        """The waypoints the object follows while following is on."""
    def get_position(self) -> Vector:
        """The position in the world, in cells."""
    def get_shape(self) -> Shape:
        """The shape drawn after the animation."""
    def get_solidness(self) -> Solidness:
        """How the object takes part in collisions; HARD by default."""
    def get_speed(self) -> float:
        """Cells moved per step along the direction."""
    def get_type(self) -> str:
        """The label that groups objects; "(Undefined)" until set."""
    def get_velocity(self) -> Vector:
        """The direction scaled by the speed."""
    def is_active(self) -> bool:
        """Inactive objects are not moved, collided, drawn or sent events."""
    @overload
    def is_modified(self) -> bool:
        """Whether any attribute changed since it was last serialized."""
    @overload
    def is_modified(self, attribute: ObjectAttribute) -> bool:
        """Whether the attribute changed since it was last serialized."""
    def is_pointer_over(self, pointer: Vector) -> bool:
        """Whether a pointer in view cells, as mouse events carry it, lies on what the object draws."""
    def is_solid(self) -> bool:
        """True for HARD and SOFT objects."""
    def is_visible(self) -> bool:
        """Only visible objects are drawn."""
    def predict_position(self) -> Vector:
        """Where the next step will try to move the object."""
    def register_interest(self, event_type: str) -> None:
        """Sends the object events of `event_type`; EngineError when refused."""
    def serialize(self, attr: str = ...) -> str:
        """The attribute text of the modified attributes (""), all ("ALL") or those named ("POSITION,TYPE,")."""
    def set_acceleration(self, acceleration: Vector) -> None:
        """Sets what is added to the velocity after every step."""
    def set_active(self, active: bool = ...) -> None:
        """Makes the object active or inactive."""
    def set_altitude(self, altitude: int) -> None:
        """Sets the drawing layer; EngineError outside 0 to MAX_ALTITUDE."""
    def set_animation(self, animation: Animation, set_box: bool = ...) -> None:
        """Copies the animation's state; with `set_box` the box becomes the animation's."""
    def set_avoid_collisions(self, avoid_collisions: bool = ...) -> None:
        """Makes a HARD object slide along HARD obstacles, or stop at them."""
    def set_box(self, box: Box) -> None:
        """Sets the extent relative to the position."""
    def set_direction(self, direction: Vector) -> None:
        """Sets the direction of motion, as given."""
    def set_follow_path(self, follow_path: bool) -> None:
        """Walks the object along its path each step, or stops; turns it toward its waypoint."""
    def set_no_soft(self, no_soft: bool = ...) -> None:
        """Keeps the object from moving onto SOFT objects, or lets it."""
    def set_path(self, path: Path) -> None:
        """Sets the waypoints to follow."""
    def set_position(self, position: Vector) -> None:
        """Jumps to `position`: no collision test, no out event."""
    def set_shape(self, shape: Shape) -> None:
        """Sets the shape drawn after the animation."""
    def set_solidness(self, solidness: Solidness) -> None:
        """Sets how the object takes part in collisions."""
    def set_speed(self, speed: float) -> None:
        """Sets the cells moved per step."""
    def set_sprite(self, label: str) -> None:
        """Plays the loaded sprite of `label`, and takes its box; EngineError when none has the label."""
    def set_type(self, type: str) -> None:
        """Sets the label that groups objects."""
    def set_velocity(self, velocity: Vector) -> None:
        """Sets speed and direction: the velocity's length and its normalised form."""
    def set_visible(self, visible: bool = ...) -> None:
        """Makes the object visible or not."""
    def unregister_interest(self, event_type: str) -> None:
        """Sends the object no more events of `event_type`; EngineError when not registered."""

class ViewObject(Object):
    """A label and value fixed in the view, such as a score, changed by view events."""
    def __init__(self) -> None:
        """Makes the view object, which enters the world at once."""
    def draw(self) -> int:
        """Called every frame to draw the object; the engine's own draws its animation and shape."""
    def event_handler(self, event: Event) -> int:
        """Called with every event the object gets: 1 when it handled it, else 0 (or None)."""
    def get_announce_changes(self) -> bool:
        """Whether changes of the value are announced."""
    def get_background_color(self) -> Optional[Rgb]:
        """The background of its cells; None for the window's."""
    def get_border(self) -> bool:
        """Whether a border is drawn around it."""
    def get_color(self) -> Color:
        """The named colour of the label and frame; CUSTOM when set as an Rgb."""
    def get_color_rgb(self) -> Rgb:
        """The colour the label is drawn in, as components."""
    def get_draw_value(self) -> bool:
        """Whether the value shows after the label."""
    def get_location(self) -> ViewObjectLocation:
        """Where in the view it sits."""
    def get_value(self) -> int:
        """The value shown after the label."""
    def get_view_string(self) -> str:
        """The label, which view events name as their tag."""
    @overload
    def is_modified(self) -> bool:
        """Whether any attribute changed since it was last serialized."""
    @overload
    def is_modified(self, attribute: ObjectAttribute) -> bool:
        """Whether the object's attribute changed since it was last serialized."""
    @overload
    def is_modified(self, attribute: ViewObjectAttribute) -> bool:
        """Whether the view object's attribute changed since it was last serialized."""
    def set_announce_changes(self, announce_changes: bool) -> None:
        """Announces each change of the value by a view event as the label and the new value, or not."""
    def set_background_color(self, background: Optional[Rgb]) -> None:
        """Sets the background of its cells; None draws on the window's."""
    def set_border(self, border: bool) -> None:
        """Draws a border around it, or not."""
    @overload
    def set_color(self, color: Color) -> None:
        """Sets the named colour of the label and frame."""
    @overload
    def set_color(self, color: Rgb) -> None:
        """Sets any colour for the label and frame."""
    def set_draw_value(self, draw_value: bool = ...) -> None:
        """Shows the value after the label, or not."""
    def set_location(self, location: ViewObjectLocation) -> None:
        """Places it in the view."""
    def set_view_string(self, view_string: str) -> None:
        """Sets the label, which view events name as their tag."""

class Button(ViewObject):
    """A view object that lights up under the pointer; a click calls on_click()."""
    def __init__(self) -> None:
        """Makes the button, which enters the world at once."""
    def draw(self) -> int:
        """Called every frame to draw the object; the engine's own draws its animation and shape."""
    def event_handler(self, event: Event) -> int:
        """Called with every event the object gets: 1 when it handled it, else 0 (or None)."""
    def get_default_color(self) -> Color:
        """The named colour shown when the pointer is elsewhere."""
    def get_highlight_color(self) -> Color:
        """The named colour shown under the pointer."""
    def has_focus(self) -> bool:
        """Whether it has the keyboard focus (with keyboard_focus:true), shown in the highlight colour."""
    @overload
    def is_modified(self) -> bool:
        """Whether any attribute changed since it was last serialized."""
    @overload
    def is_modified(self, attribute: ObjectAttribute) -> bool:
        """Whether the object's attribute changed since it was last serialized."""
    @overload
    def is_modified(self, attribute: ViewObjectAttribute) -> bool:
        """Whether the view object's attribute changed since it was last serialized."""
    @overload
    def is_modified(self, attribute: ButtonAttribute) -> bool:
        """Whether the button's attribute changed since it was last serialized."""
    def mouse_over_button(self, event: EventMouse) -> bool:
        """Whether the mouse event's pointer lies on the button."""
    def on_click(self) -> None:
        """Called when the button is clicked: define it in a subclass."""
    @overload
    def set_default_color(self, color: Color) -> None:
        """Sets the named colour shown when the pointer is elsewhere."""
    @overload
    def set_default_color(self, color: Rgb) -> None:
        """Sets the colour shown when the pointer is elsewhere."""
    @overload
    def set_highlight_color(self, color: Color) -> None:
        """Sets the named colour shown under the pointer."""
    @overload
    def set_highlight_color(self, color: Rgb) -> None:
        """Sets the colour shown under the pointer."""

class ButtonAttribute:
    """An attribute that buttons serialize, for is_modified()."""
    HIGHLIGHT_COLOR: ClassVar[ButtonAttribute]
    DEFAULT_COLOR: ClassVar[ButtonAttribute]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Cell:
    """One cell of the world's grid: column x and row y stand for the position (x, y)."""
    def __eq__(self, other: object) -> bool:
        """Whether column and row are equal."""
    def __init__(self, x: int = ..., y: int = ...) -> None:
        """The cell of column `x` and row `y`."""
    def __ne__(self, other: object) -> bool:
        """Whether column or row differs."""
    @property
    def x(self) -> int:
        """The column, the world's x."""
    @x.setter
    def x(self, value: int) -> None: ...
    @property
    def y(self) -> int:
        """The row, the world's y."""
    @y.setter
    def y(self, value: int) -> None: ...

class CellStyle:
    """The colours of one cell of a frame, or that it is left undrawn."""
    def __eq__(self, other: object) -> bool:
        """Whether the colours and transparency are equal."""
    def __init__(self, foreground: Optional[Rgb] = ..., background: Optional[Rgb] = ..., transparent: bool = ...) -> None:
        """A cell in `foreground` (None: the sprite's colour) on `background` (None: the window's)."""
    @property
    def background(self) -> Optional[Rgb]:
        """The cell's background; None for the window's."""
    @background.setter
    def background(self, value: Optional[Rgb]) -> None: ...
    @property
    def foreground(self) -> Optional[Rgb]:
        """The character's colour; None for the sprite's."""
    @foreground.setter
    def foreground(self, value: Optional[Rgb]) -> None: ...
    @property
    def transparent(self) -> bool:
        """True when the cell is left undrawn."""
    @transparent.setter
    def transparent(self, value: bool) -> None: ...

class Clock:
    """A microsecond stopwatch on the engine's clock."""
    def __init__(self) -> None:
        """A stopwatch started now."""
    def delta(self) -> int:
        """Microseconds since the last delta() or since it was made; restarts it."""
    def split(self) -> int:
        """Microseconds since the last delta() or since it was made; changes nothing."""

class Color:
    """The engine's eight named colours, and CUSTOM for one of a shape's own."""
    BLACK: ClassVar[Color]
    RED: ClassVar[Color]
    GREEN: ClassVar[Color]
    YELLOW: ClassVar[Color]
    BLUE: ClassVar[Color]
    MAGENTA: ClassVar[Color]
    CYAN: ClassVar[Color]
    WHITE: ClassVar[Color]
    CUSTOM: ClassVar[Color]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Config:
    """The engine's settings: defaults, overridden by the configuration file's "key:value," items."""
    def get_config_text(self) -> str:
        """The text last given to, or read by, load_config()."""
    def get_font_file(self) -> str:
        """The font's file."""
    def get_font_scale(self) -> float:
        """"font_scale": the glyphs' size as a multiple of the smaller side of a cell."""
    def get_frame_time(self) -> int:
        """"frame_time": the duration of one frame, in milliseconds."""
    def get_headless(self) -> bool:
        """True when the engine runs without a window."""
    @staticmethod
    def get_instance() -> Config:
        """The one configuration, holding the defaults until loaded."""
    def get_log_file(self) -> str:
        """The log's file, unless ORVIK_LOG names another."""
    def get_networking(self) -> bool:
        """Whether the network manager starts."""
    def get_random_seed(self) -> int:
        """The seed of the random numbers, 0 for the time."""
    def get_reload_sprites(self) -> bool:
        """Whether sprite files changed on disk are reloaded."""
    def get_show_mouse(self) -> bool:
        """Whether the pointer shows over the window."""
    def get_whole_scaling(self) -> bool:
        """True when a larger window scales its picture by whole numbers only."""
    def get_window_background_color(self) -> int:
        """The window's background, a Color value."""
    def get_window_horizontal_chars(self) -> int:
        """The window's width in cells."""
    def get_window_horizontal_pixels(self) -> int:
        """The window's width in pixels."""
    def get_window_style(self) -> int:
        """The window's style, SFML's style flags."""
    def get_window_title(self) -> str:
        """The window's title."""
    def get_window_vertical_chars(self) -> int:
        """The window's height in cells."""
    def get_window_vertical_pixels(self) -> int:
        """The window's height in pixels."""
    def load_config(self, config_text: str) -> None:
        """Applies every known key of `config_text`, or of the file when it is empty."""
    def print_config(self) -> None:
        """Writes the settings to the log at level 1."""
    def read_config(self) -> str:
        """The file's non-comment lines joined into one text; "" when unreadable."""

class Manager:
    """Base of every engine service: a name, a started flag, and the objects interested in each event."""
    def get_type(self) -> str:
        """The manager's class name, such as "WorldManager"."""
    def is_started(self) -> bool:
        """True between start-up and shut-down."""
    def is_valid(self, event_type: str) -> bool:
        """Whether this manager accepts interest in, and sends, events of this type."""
    def on_event(self, event: Event) -> int:
        """Hands the event to every active object interested in its type; how many handlers ran."""
    def register_interest(self, obj: Object, event_type: str) -> None:
        """Sends events of `event_type` to the object from now on; EngineError for a type the manager refuses."""
    def unregister_interest(self, obj: Object, event_type: str) -> None:
        """Sends the object no more events of `event_type`; EngineError when it was not registered."""

class DisplayManager(Manager):
    """Owns the window, a grid of character cells, and draws in it."""
    def capture_window(self) -> Tuple[int, int, bytes]:
        """What the window holds now, as (width, height, RGBA bytes); EngineError without a window."""
    @overload
    def draw_char(self, position: Vector, ch: str, color: Color) -> int:
        """Draws one character at a world position in a named colour; -1 without a window."""
    @overload
    def draw_char(self, position: Vector, ch: str, r: int, g: int, b: int) -> int:
        """Draws one character at a world position in the colour of these components; -1 without a window."""
    @overload
    def draw_char(self, position: Vector, ch: str, foreground: Rgb, background: Optional[Rgb] = ...) -> int:
        """Draws one character in any colour, on a background of its own if given; -1 without a window."""
    @overload
    def draw_text(self, position: Vector, text: str, justification: Justification = ..., color: Color = ...) -> int:
        """Draws a string one character a cell, placed by `justification`, in a named colour."""
    @overload
    def draw_text(self, position: Vector, text: str, justification: Justification, foreground: Rgb, background: Optional[Rgb] = ...) -> int:
        """Draws a string one character a cell in any colour, on a background of its own if given."""
    def flush(self) -> None:
        """Draws the characters batched so far into the window."""
    def get_batching(self) -> bool:
        """Whether characters are batched."""
    def get_caching(self) -> bool:
        """Whether the picture of frames is kept."""
    def get_horizontal_chars(self) -> int:
        """The grid's width in cells."""
    def get_horizontal_pixels(self) -> int:
        """The window's width in pixels."""
    @staticmethod
    def get_instance() -> DisplayManager:
        """The one instance of this manager."""
    def get_shake_offset(self) -> Tuple[int, int]:
        """The (x, y) offset in pixels that shakes the glyphs of the current frame."""
    def get_vertical_chars(self) -> int:
        """The grid's height in cells."""
    def get_vertical_pixels(self) -> int:
        """The window's height in pixels."""
    def is_window_closed(self) -> bool:
        """True once the window has been closed, by the player or by the game."""
    def present_frame(self) -> int:
        """Shows everything drawn since the last call; the next frame starts on a clear window."""
    def set_batching(self, batching: bool) -> None:
        """Batches characters (True, the default) or draws each at once."""
    def set_caching(self, caching: bool) -> None:
        """Keeps the picture of frames made of batched characters (True, the default), or draws each in full."""
    def start_shake(self, scale_x: int, scale_y: int, duration: int) -> None:
        """Shakes the glyphs of the next `duration` frames by up to the scales in pixels; 0 stops it."""

class EngineError(RuntimeError): ...

class Event:
    """An event, named by its type; subclass it for events of a game's own."""
    def __init__(self) -> None:
        """An event of the type "ov-undefined"; set_type() names it."""
    def get_type(self) -> str:
        """The event's type, such as STEP_EVENT."""
    def set_type(self, type: str) -> None:
        """Names the event's type."""

class EventCollision(Event):
    """Two objects that collided, and where."""
    def __init__(self, first: Object, second: Object, position: Vector) -> None:
        """A collision of the objects `first` and `second` at `position`."""
    def get_object1(self) -> Object:
        """The object that moved into the other."""
    def get_object2(self) -> Object:
        """The object it moved into."""
    def get_position(self) -> Vector:
        """Where they collided."""

class EventKeyboard(Event):
    """A key pressed, held or released."""
    def __init__(self) -> None:
        """A keyboard event of no key and no action."""
    def get_key(self) -> KeyboardKey:
        """The key."""
    def get_keyboard_action(self) -> KeyboardAction:
        """Whether the key was pressed, held or released."""
    def set_key(self, key: KeyboardKey) -> None:
        """Sets the key."""
    def set_keyboard_action(self, action: KeyboardAction) -> None:
        """Sets the key's action."""

class EventMouse(Event):
    """A click, press or move of the mouse, at a position in the world."""
    def __init__(self) -> None:
        """A mouse event of no action and no button."""
    def get_mouse_action(self) -> MouseAction:
        """Whether the mouse clicked, pressed or moved."""
    def get_mouse_button(self) -> MouseButton:
        """The button clicked or pressed."""
    def get_mouse_position(self) -> Vector:
        """Where the pointer is, in world cells."""
    def set_mouse_action(self, action: MouseAction) -> None:
        """Sets the mouse's action."""
    def set_mouse_button(self, button: MouseButton) -> None:
        """Sets the button."""
    def set_mouse_position(self, position: Vector) -> None:
        """Sets the pointer's position, in world cells."""

class EventNetwork(Event):
    """A socket accepted, connected, closed, or holding data."""
    def __init__(self, label: NetworkEventLabel = ...) -> None:
        """A network event of the kind `label`."""
    def get_bytes(self) -> int:
        """How many bytes the socket holds."""
    def get_label(self) -> NetworkEventLabel:
        """What happened to the socket."""
    def get_socket_index(self) -> int:
        """The index of the socket."""
    def set_bytes(self, bytes: int) -> None:
        """Sets how many bytes the socket holds."""
    def set_label(self, label: NetworkEventLabel) -> None:
        """Sets what happened to the socket."""
    def set_socket_index(self, sock_index: int) -> None:
        """Sets the index of the socket."""

class EventOut(Event):
    """An object that has left the world's boundary."""
    def __init__(self) -> None:
        """An out event."""

class EventPath(Event):
    """The end of an object's path search: its result and path."""
    def __init__(self) -> None:
        """A path event of no result."""
    def get_path(self) -> Path:
        """The path found."""
    def get_result(self) -> int:
        """PATH_FOUND or NO_PATH."""
    def set_path(self, path: Path) -> None:
        """Sets the path found."""
    def set_result(self, result: int) -> None:
        """Sets the search's result."""

class EventStep(Event):
    """The game loop's event of every frame, with the frame's number."""
    def __init__(self, step_count: int = ...) -> None:
        """A step event of the frame `step_count`."""
    def get_step_count(self) -> int:
        """The number of the frame within run(), from 0."""
    def set_step_count(self, step_count: int) -> None:
        """Sets the frame's number."""

class EventView(Event):
    """A value for the view objects of a tag: set, or added to theirs."""
    @overload
    def __init__(self) -> None:
        """A view event of no tag, value 0, added."""
    @overload
    def __init__(self, tag: str, value: int, delta: bool) -> None:
        """A view event for the view objects tagged `tag`: `value` added when `delta`, else set."""
    def get_delta(self) -> bool:
        """True when the value is added, False when it replaces theirs."""
    def get_tag(self) -> str:
        """The view string of the view objects it is for."""
    def get_value(self) -> int:
        """The value set or added."""
    def set_delta(self, delta: bool) -> None:
        """Whether the value is added or replaces theirs."""
    def set_tag(self, tag: str) -> None:
        """Sets the view string of the view objects it is for."""
    def set_value(self, value: int) -> None:
        """Sets the value set or added."""

class FovAlgorithm:
    """How compute_fov() decides what is seen."""
    SYMMETRIC_SHADOWCAST: ClassVar[FovAlgorithm]
    SHADOW: ClassVar[FovAlgorithm]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Frame:
    """One picture of a sprite: a rectangle of characters, maybe with colours per cell."""
    @overload
    def __init__(self) -> None:
        """The empty frame, 0 by 0."""
    @overload
    def __init__(self, width: int, height: int, frame_str: str) -> None:
        """A frame of `width` by `height` characters, `frame_str` holding the rows one after another."""
    @overload
    def __init__(self, width: int, height: int, frame_str: str, styles: List[CellStyle]) -> None:
        """A frame whose cells have the styles of `styles`, one per cell, row by row."""
    def draw(self, position: Vector, color: Color, transparency: str = ...) -> int:
        """Draws the frame centred on a world position, skipping the cells of `transparency`; -1 when refused."""
    def get_height(self) -> int:
        """The height, in characters."""
    def get_string(self) -> str:
        """The rows joined, row 0 first."""
    def get_styles(self) -> List[CellStyle]:
        """One style per cell, row by row; empty when the cells have none."""
    def get_width(self) -> int:
        """The width, in characters."""

class GameManager(Manager):
    """Starts and stops every manager and runs the game loop."""
    def get_frame_time(self) -> int:
        """The target duration of one frame, in milliseconds."""
    def get_game_over(self) -> bool:
        """Whether run() ends after this frame."""
    @staticmethod
    def get_instance() -> GameManager:
        """The one instance of this manager."""
    def get_rng(self) -> Rng:
        """The engine's own generator, seeded at start-up as rand() is, and as the input record says when replaying."""
    def get_run_count(self) -> int:
        """How many times run() has been entered since start-up."""
    def get_step_count(self) -> int:
        """The number of the current frame within run(), from 0."""
    def run(self) -> None:
        """Runs frames until game over is set; it clears game over as it starts, so a set_game_over() before run() is lost."""
    def set_game_over(self, game_over: bool = ...) -> None:
        """Ends run() after this frame; called before run() it is lost, since run() clears game over as it starts."""
    def shut_down(self) -> None:
        """Deletes every object and stops every manager."""
    def start_up(self) -> None:
        """Reads the configuration and starts every manager: the log, the window, the world..."""

class InputManager(Manager):
    """Turns the window's keys and mouse into keyboard and mouse events."""
    def get_input(self) -> None:
        """Sends an event for every key and mouse action in the window since the last call."""
    @staticmethod
    def get_instance() -> InputManager:
        """The one instance of this manager."""

class Justification:
    """Where drawn text lies against its position."""
    JUSTIFY_LEFT: ClassVar[Justification]
    JUSTIFY_CENTER: ClassVar[Justification]
    JUSTIFY_RIGHT: ClassVar[Justification]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class KeyboardAction:
    """What a keyboard event reports of its key."""
    UNDEFINED_KEYBOARD_ACTION: ClassVar[KeyboardAction]
    KEY_PRESSED: ClassVar[KeyboardAction]
    KEY_RELEASED: ClassVar[KeyboardAction]
    KEY_DOWN: ClassVar[KeyboardAction]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class KeyboardKey:
    """A key of the keyboard, as keyboard events name it."""
    UNDEFINED_KEY: ClassVar[KeyboardKey]
    SPACE: ClassVar[KeyboardKey]
    ENTER: ClassVar[KeyboardKey]
    ESCAPE: ClassVar[KeyboardKey]
    TAB: ClassVar[KeyboardKey]
    LEFT: ClassVar[KeyboardKey]
    RIGHT: ClassVar[KeyboardKey]
    UP: ClassVar[KeyboardKey]
    DOWN: ClassVar[KeyboardKey]
    PAUSE: ClassVar[KeyboardKey]
    SUBTRACT: ClassVar[KeyboardKey]
    ADD: ClassVar[KeyboardKey]
    TILDE: ClassVar[KeyboardKey]
    PERIOD: ClassVar[KeyboardKey]
    COMMA: ClassVar[KeyboardKey]
    SLASH: ClassVar[KeyboardKey]
    EQUAL: ClassVar[KeyboardKey]
    BACKSLASH: ClassVar[KeyboardKey]
    MULTIPLY: ClassVar[KeyboardKey]
    QUOTE: ClassVar[KeyboardKey]
    SEMICOLON: ClassVar[KeyboardKey]
    LEFT_CONTROL: ClassVar[KeyboardKey]
    RIGHT_CONTROL: ClassVar[KeyboardKey]
    LEFT_SHIFT: ClassVar[KeyboardKey]
    RIGHT_SHIFT: ClassVar[KeyboardKey]
    F1: ClassVar[KeyboardKey]
    F2: ClassVar[KeyboardKey]
    F3: ClassVar[KeyboardKey]
    F4: ClassVar[KeyboardKey]
    F5: ClassVar[KeyboardKey]
    F6: ClassVar[KeyboardKey]
    F7: ClassVar[KeyboardKey]
    F8: ClassVar[KeyboardKey]
    F9: ClassVar[KeyboardKey]
    F10: ClassVar[KeyboardKey]
    F11: ClassVar[KeyboardKey]
    F12: ClassVar[KeyboardKey]
    A: ClassVar[KeyboardKey]
    B: ClassVar[KeyboardKey]
    C: ClassVar[KeyboardKey]
    D: ClassVar[KeyboardKey]
    E: ClassVar[KeyboardKey]
    F: ClassVar[KeyboardKey]
    G: ClassVar[KeyboardKey]
    H: ClassVar[KeyboardKey]
    I: ClassVar[KeyboardKey]
    J: ClassVar[KeyboardKey]
    K: ClassVar[KeyboardKey]
    L: ClassVar[KeyboardKey]
    M: ClassVar[KeyboardKey]
    N: ClassVar[KeyboardKey]
    O: ClassVar[KeyboardKey]
    P: ClassVar[KeyboardKey]
    Q: ClassVar[KeyboardKey]
    R: ClassVar[KeyboardKey]
    S: ClassVar[KeyboardKey]
    T: ClassVar[KeyboardKey]
    U: ClassVar[KeyboardKey]
    V: ClassVar[KeyboardKey]
    W: ClassVar[KeyboardKey]
    X: ClassVar[KeyboardKey]
    Y: ClassVar[KeyboardKey]
    Z: ClassVar[KeyboardKey]
    NUM_1: ClassVar[KeyboardKey]
    NUM_2: ClassVar[KeyboardKey]
    NUM_3: ClassVar[KeyboardKey]
    NUM_4: ClassVar[KeyboardKey]
    NUM_5: ClassVar[KeyboardKey]
    NUM_6: ClassVar[KeyboardKey]
    NUM_7: ClassVar[KeyboardKey]
    NUM_8: ClassVar[KeyboardKey]
    NUM_9: ClassVar[KeyboardKey]
    NUM_0: ClassVar[KeyboardKey]
    BACKSPACE: ClassVar[KeyboardKey]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class LogLevel:
    """How much detail a levelled log line carries; written when at most the log level."""
    MILESTONE: ClassVar[LogLevel]
    SETTING: ClassVar[LogLevel]
    DETAIL: ClassVar[LogLevel]
    DEBUG: ClassVar[LogLevel]
    TRACE: ClassVar[LogLevel]
    ATTRIBUTE: ClassVar[LogLevel]
    PARSE: ClassVar[LogLevel]
    PARSE_ITEM: ClassVar[LogLevel]
    PIXEL: ClassVar[LogLevel]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class LogManager(Manager):
    """Writes the engine's and the game's lines to the log file, with the time and step."""
    @staticmethod
    def get_instance() -> LogManager:
        """The one instance of this manager."""
    def set_flush(self, do_flush: bool = ...) -> None:
        """Flushes the file after every line, so that none is lost if the program dies."""
    def set_log_level(self, log_level: int) -> None:
        """Drops the lines written with a level above this one; 0 unless changed."""
    @overload
    def write_log(self, text: str) -> int:
        """Writes one line; the characters written, -1 when the write failed."""
    @overload
    def write_log(self, level: int, text: str) -> int:
        """Writes one line when `level` is at most the log level; 0 when dropped."""
    @overload
    def write_log(self, level: LogLevel, text: str) -> int:
        """Writes one line when `level` is at most the log level; 0 when dropped."""

class MouseAction:
    """What a mouse event reports: a click, a press or a move."""
    UNDEFINED_MOUSE_ACTION: ClassVar[MouseAction]
    CLICKED: ClassVar[MouseAction]
    PRESSED: ClassVar[MouseAction]
    MOVED: ClassVar[MouseAction]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class MouseButton:
    """A button of the mouse."""
    UNDEFINED_MOUSE_BUTTON: ClassVar[MouseButton]
    LEFT: ClassVar[MouseButton]
    RIGHT: ClassVar[MouseButton]
    MIDDLE: ClassVar[MouseButton]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Music:
    """A piece of music, streamed from its file."""
    def get_label(self) -> str:
        """The label the resource manager finds it by."""
    def pause(self) -> None:
        """Pauses the music."""
    def play(self, loop: bool = ...) -> None:
        """Plays the music, again and again with `loop`."""
    def stop(self) -> None:
        """Stops the music."""

class NetworkEventLabel:
    """What a network event reports of its socket."""
    UNDEFINED_NETWORK_LABEL: ClassVar[NetworkEventLabel]
    ACCEPT: ClassVar[NetworkEventLabel]
    CONNECT: ClassVar[NetworkEventLabel]
    CLOSE: ClassVar[NetworkEventLabel]
    DATA: ClassVar[NetworkEventLabel]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class NetworkManager(Manager):
    """Sockets polled by the game loop: framed messages to and from peers."""
    def accept(self) -> int:
        """Takes one pending connection: its index, -1 when none was pending, -2 when not a server."""
    def close(self, sock_index: int) -> int:
        """Closes the connection, with a CLOSE event; -1 for an index out of range."""
    def connect(self, address: str, port: int) -> int:
        """Connects to a server; the new connection's index, EngineError when it cannot."""
    def gen_data_events(self, sock_index: int) -> int:
        """Sends a DATA event when a whole message waits: 1 when sent, 0 when none waits, -1 on error."""
    @staticmethod
    def get_instance() -> NetworkManager:
        """The one instance of this manager."""
    def get_max_message_size(self) -> int:
        """The longest message, length field included."""
    def get_max_sockets(self) -> int:
        """The most connections accept() lets in."""
    def get_num_connected(self) -> int:
        """How many connections are open."""
    def get_server_port(self) -> int:
        """The port listened on, -1 when not a server."""
    def is_data(self, sock_index: int) -> int:
        """Bytes waiting on the connection, -1 when it is not connected."""
    def is_server(self) -> bool:
        """True once listen() has set up a listening socket."""
    def listen(self, port: int = ..., address: str = ...) -> None:
        """Listens for connections on `address` and `port` (0: any free one); EngineError when it cannot."""
    def receive(self, sock_index: int) -> Optional[bytes]:
        """Takes one whole message off the connection: its body, or None when none waits."""
    def send(self, sock_index: int, body: bytes) -> None:
        """Sends `body` as one message; EngineError when it cannot."""
    def set_max_message_size(self, size: int) -> None:
        """Sets the longest message, length field included; EngineError below 4."""
    def set_max_sockets(self, max_sockets: int) -> None:
        """Sets the most connections accept() lets in."""

class Noise:
    """Seeded simplex noise in two and three dimensions and its fractal sum, every value in [-1, 1]."""
    def __init__(self, rng: Rng, octaves: int = ..., lacunarity: float = ..., gain: float = ...) -> None:
        """Noise drawn from `rng`, whose fractal sum has `octaves` layers, each `lacunarity` times the frequency and `gain` times the amplitude of the one before."""
    def fractal(self, x: object, y: object, z: object = ...) -> numpy.typing.NDArray[numpy.float64]:
        """The fractal sum at the points of coordinate arrays (broadcast together), in 3-D when `z` is given."""
    def get(self, x: object, y: object, z: object = ...) -> numpy.typing.NDArray[numpy.float64]:
        """Simplex noise at the points of coordinate arrays (broadcast together), in 3-D when `z` is given."""

class ObjectAttribute:
    """An attribute that objects serialize, for is_modified()."""
    ID: ClassVar[ObjectAttribute]
    ACTIVE: ClassVar[ObjectAttribute]
    VISIBLE: ClassVar[ObjectAttribute]
    EVENTS: ClassVar[ObjectAttribute]
    BOX: ClassVar[ObjectAttribute]
    POSITION: ClassVar[ObjectAttribute]
    TYPE: ClassVar[ObjectAttribute]
    ANIMATION: ClassVar[ObjectAttribute]
    ALTITUDE: ClassVar[ObjectAttribute]
    SOLIDNESS: ClassVar[ObjectAttribute]
    NO_SOFT: ClassVar[ObjectAttribute]
    SPEED: ClassVar[ObjectAttribute]
    DIRECTION: ClassVar[ObjectAttribute]
    ACCELERATION: ClassVar[ObjectAttribute]
    SHAPE: ClassVar[ObjectAttribute]
    PATH: ClassVar[ObjectAttribute]
    FOLLOW_PATH: ClassVar[ObjectAttribute]
    AVOID_COLLISIONS: ClassVar[ObjectAttribute]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Path:
    """Waypoints to visit in order, and the index of the current one."""
    @overload
    def __init__(self) -> None:
        """A path of no waypoints, done."""
    @overload
    def __init__(self, points: List[Vector]) -> None:
        """A path through `points`, from the first."""
    def get_current_point(self) -> Vector:
        """The current waypoint, or (0, 0) once done."""
    def get_index(self) -> int:
        """The current waypoint's index; the number of points once done."""
    def get_points(self) -> List[Vector]:
        """Every waypoint, visited or not."""
    def is_done(self) -> bool:
        """Whether every waypoint has been passed."""
    def next(self) -> None:
        """Moves to the next waypoint, never past the end."""
    def set_index(self, index: int) -> None:
        """Makes waypoint `index` the current one; EngineError when there is none of that index."""

class PathManager(Manager):
    """Runs the objects' path searches a slice every frame."""
    def cycle(self, budget_ms: int) -> None:
        """Runs the searches for `budget_ms` milliseconds, or the minimum cycle time if longer."""
    @staticmethod
    def get_instance() -> PathManager:
        """The one instance of this manager."""
    def get_min_cycle_time(self) -> int:
        """The least time, in milliseconds, that cycle() gives the searches."""

class Pause(Object):
    """An invisible object that freezes the game on its key until the next press."""
    def __init__(self, key: KeyboardKey) -> None:
        """Makes the pause object, pausing on `key`."""
    def draw(self) -> int:
        """Called every frame to draw the object; the engine's own draws its animation and shape."""
    def event_handler(self, event: Event) -> int:
        """Called with every event the object gets: 1 when it handled it, else 0 (or None)."""

class ResourceManager(Manager):
    """Holds every sprite, sound and music under a label."""
    @staticmethod
    def get_instance() -> ResourceManager:
        """The one instance of this manager."""
    def get_music(self, label: str) -> Optional[Music]:
        """The music opened under `label`, or None."""
    def get_sound(self, label: str) -> Optional[Sound]:
        """The sound loaded under `label`, or None."""
    def get_sprite(self, label: str) -> Optional[Sprite]:
        """The sprite loaded under `label`, or None."""
    def load_music(self, filename: str, label: str) -> None:
        """Opens the music file under `label`; EngineError, with the reason in the log, when it cannot."""
    def load_sound(self, filename: str, label: str) -> None:
        """Loads the sound file under `label`; EngineError, with the reason in the log, when it cannot."""
    def load_sprite(self, filename: str, label: str) -> None:
        """Loads the sprite file under `label`; EngineError, with the reason in the log, when it cannot."""
    def reload_changed_sprites(self) -> None:
        """Reads again the sprite files changed since they were loaded."""

class Rgb:
    """Any colour, by its red, green and blue components, each 0 to 255."""
    def __eq__(self, other: object) -> bool:
        """Whether the three components are equal."""
    @overload
    def __init__(self) -> None:
        """Black."""
    @overload
    def __init__(self, r: int, g: int, b: int) -> None:
        """The colour of these components, each 0 to 255 (else ValueError)."""
    @overload
    def __init__(self, color: Color) -> None:
        """The named colour's components."""
    def __ne__(self, other: object) -> bool:
        """Whether a component differs."""
    @property
    def b(self) -> int:
        """The blue component, 0 to 255."""
    @b.setter
    def b(self, value: int) -> None: ...
    @property
    def g(self) -> int:
        """The green component, 0 to 255."""
    @g.setter
    def g(self, value: int) -> None: ...
    @property
    def r(self) -> int:
        """The red component, 0 to 255."""
    @r.setter
    def r(self, value: int) -> None: ...

class Rng:
    """A seeded PCG32 generator: the same seed gives the same numbers on every machine. Rng(42, 54) gives the numbers of the PCG reference demonstration. Picklable."""
    def __init__(self, seed: int = ..., stream: int = ...) -> None:
        """A generator seeded with `seed` on `stream` (both below 2**64)."""
    def choose(self, count: int) -> int:
        """An index below `count`, each equally likely; ValueError for a count under 1."""
    def deserialize(self, text: str) -> None:
        """Applies the rng_state pair of an attribute text; ValueError when it holds none."""
    def get_float(self) -> float:
        """A number in [0, 1)."""
    def get_int(self, low: int, high: int) -> int:
        """An integer from `low` to `high`, both included, each equally likely; the bounds may come in either order."""
    def get_state(self) -> Tuple[int, int]:
        """The state: the state word and the odd increment."""
    def next(self) -> int:
        """The next 32 bits."""
    def roll(self, count: int, sides: int) -> int:
        """The sum of `count` dice of `sides` sides; ValueError for no dice or no sides."""
    def seed(self, seed: int, stream: int = ...) -> None:
        """Starts again from `seed` on `stream`."""
    def serialize(self) -> str:
        """The state as the attribute pair rng_state."""
    def set_state(self, state: Tuple[int, int]) -> None:
        """Puts back a state of get_state(); ValueError for an even increment."""

class RunFolder:
    """The folder a game reads its configuration, font, sprites and sounds from."""
    @staticmethod
    def enter(name: str, marker: str = ...) -> RunFolder:
        """Enters the run folder of the game `name`: the working directory when it holds `marker`, else the build's or install's."""
    def get_folder(self) -> str:
        """The folder the files are read from, absolute."""
    def has_moved(self) -> bool:
        """True when the program moved out of the working directory it started in."""
    def report(self) -> None:
        """Logs where the files come from when not from the working directory."""

class SceneGraph:
    """The world's objects, filed by activity, solidness, altitude and type."""
    def active_objects(self) -> List[Object]:
        """Every active object."""
    def inactive_objects(self) -> List[Object]:
        """Every inactive object."""
    def objects_of_type(self, type: str) -> List[Object]:
        """The active objects of the type `type`."""
    def solid_objects(self) -> List[Object]:
        """The active HARD and SOFT objects."""
    def visible_objects(self, altitude: int) -> List[Object]:
        """The active visible objects at `altitude`."""

class SearchResult:
    """How a path search ended, or that it goes on."""
    NO_PATH: ClassVar[SearchResult]
    SEARCHING: ClassVar[SearchResult]
    PATH_FOUND: ClassVar[SearchResult]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Shape:
    """A circle, square or triangle drawn in pixels, which objects draw after their sprite."""
    def __init__(self) -> None:
        """A shape of no form, which draws nothing."""
    def draw(self, position: Vector) -> None:
        """Draws the shape at a world position; nothing without a window."""
    def get_color(self) -> Color:
        """The fill's named colour; CUSTOM when set by components."""
    def get_opacity(self) -> int:
        """The opacity, 0 (none) to 255 (opaque)."""
    def get_size(self) -> float:
        """The size, in pixels."""
    def get_type(self) -> ShapeType:
        """The form."""
    @overload
    def set_color(self, color: Color) -> None:
        """Fills with a named colour."""
    @overload
    def set_color(self, color: Rgb) -> None:
        """Fills with any colour."""
    def set_custom_color(self, r: int, g: int, b: int) -> None:
        """Sets the colour of these components, each 0 to 255."""
    def set_opacity(self, opacity: int) -> None:
        """Sets the opacity, 0 (none) to 255 (opaque)."""
    def set_size(self, size: float) -> None:
        """Sets the size, in pixels."""
    def set_type(self, type: ShapeType) -> None:
        """Sets the form; EngineError for a value that is no ShapeType."""

class ShapeType:
    """The form of a shape."""
    UNDEFINED_SHAPE: ClassVar[ShapeType]
    CIRCLE: ClassVar[ShapeType]
    SQUARE: ClassVar[ShapeType]
    TRIANGLE: ClassVar[ShapeType]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Solidness:
    """How an object takes part in collisions: HARD and SOFT collide, SPECTRAL never."""
    HARD: ClassVar[Solidness]
    SOFT: ClassVar[Solidness]
    SPECTRAL: ClassVar[Solidness]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class Sound:
    """A sound effect loaded by the resource manager."""
    def get_label(self) -> str:
        """The label the resource manager finds it by."""
    def play(self, loop: bool = ...) -> None:
        """Plays the sound, again and again with `loop`."""
    def stop(self) -> None:
        """Stops the sound."""

class Splash(Object):
    """The engine's name in large letters, sliding across the view."""
    def __init__(self) -> None:
        """Makes the splash, just right of the view."""
    def draw(self) -> int:
        """Called every frame to draw the object; the engine's own draws its animation and shape."""
    def event_handler(self, event: Event) -> int:
        """Called with every event the object gets: 1 when it handled it, else 0 (or None)."""

class Sprite:
    """A labelled sequence of frames of one size, colour, transparent character and slowdown."""
    def __init__(self, max_frames: int) -> None:
        """An empty sprite with room for `max_frames` frames."""
    def add_frame(self, frame: Frame) -> None:
        """Appends a copy of the frame; EngineError when the sprite is full."""
    def draw(self, frame_number: int, position: Vector, transparency: str) -> int:
        """Draws frame `frame_number` centred on a world position; 0 for a number out of range."""
    def get_color(self) -> Color:
        """The colour every character is drawn in."""
    def get_frame(self, frame_number: int) -> Frame:
        """A copy of frame `frame_number`, or the empty frame when out of range."""
    def get_frame_count(self) -> int:
        """The frames added so far."""
    def get_height(self) -> int:
        """The frames' height, in characters."""
    def get_label(self) -> str:
        """The label the resource manager finds it by."""
    def get_slowdown(self) -> int:
        """The draws each frame stays up for."""
    def get_transparency(self) -> str:
        """The character that marks cells left undrawn."""
    def get_width(self) -> int:
        """The frames' width, in characters."""
    def set_color(self, color: Color) -> None:
        """Sets the colour every character is drawn in."""
    def set_height(self, height: int) -> None:
        """Sets the frames' height, in characters."""
    def set_label(self, label: str) -> None:
        """Sets the label the resource manager finds it by."""
    def set_slowdown(self, slowdown: int) -> None:
        """Sets the draws each frame stays up for."""
    def set_transparency(self, transparency: str) -> None:
        """Sets the character that marks cells left undrawn; "\\0" for none."""
    def set_width(self, width: int) -> None:
        """Sets the frames' width, in characters."""

class Vector:
    """A position or a direction in the world, in cells."""
    def __add__(self, other: Vector) -> Vector:
        """The sum of the two vectors."""
    def __eq__(self, other: object) -> bool:
        """Whether both parts are equal."""
    def __iadd__(self, other: Vector) -> Vector:
        """Adds `other` to this vector."""
    @overload
    def __init__(self) -> None:
        """The vector (0, 0)."""
    @overload
    def __init__(self, x: float, y: float) -> None:
        """The vector (x, y)."""
    def __ne__(self, other: object) -> bool:
        """Whether a part differs."""
    def __sub__(self, other: Vector) -> Vector:
        """The difference of the two vectors."""
    def get_magnitude(self) -> float:
        """The vector's length."""
    def get_x(self) -> float:
        """The horizontal part."""
    def get_y(self) -> float:
        """The vertical part, growing downwards."""
    def normalize(self) -> None:
        """Scales the vector to length 1; the zero vector stays as it is."""
    def scale(self, factor: float) -> None:
        """Multiplies both parts by `factor`."""
    def set_x(self, x: float) -> None:
        """Sets the horizontal part."""
    def set_xy(self, x: float, y: float) -> None:
        """Sets both parts."""
    def set_y(self, y: float) -> None:
        """Sets the vertical part."""
    @property
    def x(self) -> float:
        """The horizontal part."""
    @x.setter
    def x(self, value: float) -> None: ...
    @property
    def y(self) -> float:
        """The vertical part, growing downwards."""
    @y.setter
    def y(self, value: float) -> None: ...

class ViewObjectAttribute:
    """An attribute that view objects serialize, for is_modified()."""
    VIEW_STRING: ClassVar[ViewObjectAttribute]
    VALUE: ClassVar[ViewObjectAttribute]
    BORDER: ClassVar[ViewObjectAttribute]
    COLOR: ClassVar[ViewObjectAttribute]
    LOCATION: ClassVar[ViewObjectAttribute]
    DRAW_VALUE: ClassVar[ViewObjectAttribute]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class ViewObjectLocation:
    """Where in the view a view object sits."""
    UNDEFINED_LOCATION: ClassVar[ViewObjectLocation]
    TOP_LEFT: ClassVar[ViewObjectLocation]
    TOP_CENTER: ClassVar[ViewObjectLocation]
    TOP_RIGHT: ClassVar[ViewObjectLocation]
    CENTER_LEFT: ClassVar[ViewObjectLocation]
    CENTER_CENTER: ClassVar[ViewObjectLocation]
    CENTER_RIGHT: ClassVar[ViewObjectLocation]
    BOTTOM_LEFT: ClassVar[ViewObjectLocation]
    BOTTOM_CENTER: ClassVar[ViewObjectLocation]
    BOTTOM_RIGHT: ClassVar[ViewObjectLocation]
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class WorldManager(Manager):
    """Owns every object: moves and collides them each step, and draws them."""
    def draw(self) -> None:
        """Draws the visible objects in the view, altitude by altitude."""
    def get_all_objects(self, inactive: bool = ...) -> List[Object]:
        """Every active object, and the inactive ones too with `inactive`."""
    def get_boundary(self) -> Box:
        """The world's extent."""
    def get_collisions(self, obj: Object, where: Vector) -> List[Object]:
        """The solid objects that the object's box, placed at `where`, would overlap."""
    @staticmethod
    def get_instance() -> WorldManager:
        """The one instance of this manager."""
    def get_scene_graph(self) -> SceneGraph:
        """The scene graph that files the world's objects."""
    def get_view(self) -> Box:
        """The part of the world the window shows."""
    def get_view_following(self) -> Optional[Object]:
        """The object the view follows, or None."""
    def get_view_slack(self) -> Vector:
        """The fractions of the view, centred in it, within which a followed object moves without scrolling."""
    def mark_for_delete(self, obj: Object) -> None:
        """Deletes the object at the end of the step."""
    def move_object(self, obj: Object, where: Vector) -> int:
        """Moves the object to `where` with collisions; -1 when one stopped it."""
    def set_boundary(self, boundary: Box) -> None:
        """Sets the world's extent."""
    def set_view(self, view: Box) -> None:
        """Sets the part of the world the window shows."""
    def set_view_following(self, obj: Optional[Object]) -> None:
        """Makes the view follow the object; None stops following."""
    def set_view_position(self, view_pos: Vector) -> None:
        """Centres the view on `view_pos` as far as the boundary allows."""
    def set_view_slack(self, view_slack: Vector) -> None:
        """Sets the fractions of the view within which a followed object moves without scrolling."""
    def update(self) -> None:
        """Runs one step of the world: moves and collides the objects and deletes those marked."""

BLACK: Color
BLUE: Color
COLLISION_EVENT: str
CUSTOM: Color
CUSTOM_NETWORK_EVENT: str
CYAN: Color
DEFAULT_MAX_MESSAGE_SIZE: int
FOV_SHADOW: FovAlgorithm
FOV_SYMMETRIC_SHADOWCAST: FovAlgorithm
GREEN: Color
JUSTIFY_CENTER: Justification
JUSTIFY_LEFT: Justification
JUSTIFY_RIGHT: Justification
KEYBOARD_EVENT: str
KEYBOARD_NETWORK_EVENT: str
LENGTH_BYTES: int
MAGENTA: Color
MAX_ALTITUDE: int
MAX_EVENTS: int
MAX_MUSICS: int
MAX_OBJ_EVENTS: int
MAX_SHAKE_SCALE: int
MAX_SOUNDS: int
MAX_SPRITES: int
MOUSE_EVENT: str
MOUSE_NETWORK_EVENT: str
NETWORK_EVENT: str
NO_PATH: SearchResult
OUT_EVENT: str
PATH_EVENT: str
PATH_FOUND: SearchResult
RED: Color
SEARCHING: SearchResult
STEP_EVENT: str
UNDEFINED_EVENT: str
VIEW_EVENT: str
WHITE: Color
YELLOW: Color
def announce(text: str, interrupt: bool = ...) -> None:
    """Says the text aloud for players who cannot see it: queued after earlier announcements, or cutting them short when interrupt is true. EngineError for an empty text."""
def attribute_pair(key: str, value: str) -> str:
    """The attribute text "key:value,"."""
def box_contains_position(box: Box, position: Vector) -> bool:
    """Whether `position` lies within `box`."""
def box_intersects_box(a: Box, b: Box) -> bool:
    """Whether the two boxes overlap."""
def bsp_dungeon(width: int, height: int, rng: Rng, min_room: int = ..., max_depth: int = ...) -> numpy.typing.NDArray[numpy.bool_]:
    """Rooms (sides from `min_room`, 3 to 100) joined by corridors, by up to `max_depth` (1 to 20) cuts: a (height, width) array of booleans, True where walkable, every walkable cell reaching every other. ValueError for a size or parameter out of range."""
def cell_at(position: Vector) -> Cell:
    """The cell nearest a world position."""
def cell_height() -> float:
    """The height of a cell, in pixels."""
def cell_width() -> float:
    """The width of a cell, in pixels."""
def cellular_caves(width: int, height: int, rng: Rng, fill_percent: int = ..., rounds: int = ...) -> numpy.typing.NDArray[numpy.bool_]:
    """Caves grown by `rounds` (0 to 20) rounds of a cellular automaton from `fill_percent` (0 to 100) closed cells, the largest cave kept: a (height, width) array of booleans, True where walkable. ValueError for a size or parameter out of range."""
def color_from_name(name: str) -> Optional[Color]:
    """The colour of a name such as "red", as sprite files write it; None for no colour."""
def color_to_rgb(color: Color) -> Tuple[int, int, int]:
    """The (red, green, blue) components of a named colour."""
def compute_fov(transparent: numpy.typing.NDArray[Any], origin: Tuple[int, int], radius: int = ..., light_walls: bool = ..., algorithm: FovAlgorithm = ...) -> numpy.typing.NDArray[numpy.bool_]:
    """The cells seen from `origin` (x, y) of `transparent`, a NumPy array of booleans of shape (height, width) indexed [y, x], True where light passes; as such an array, True where seen. `radius` 0 sees without limit; `light_walls` sees the closed cells that bound the view. ValueError for an origin outside the map or a negative radius, TypeError for a map that is not an array of booleans."""
def distance(a: Vector, b: Vector) -> float:
    """The distance between two positions."""
def drunkard_walk(width: int, height: int, rng: Rng, cover_percent: int = ...) -> numpy.typing.NDArray[numpy.bool_]:
    """Tunnels walked at random until `cover_percent` (1 to 80) of the cells are open: a (height, width) array of booleans, True where walkable. ValueError for a size or parameter out of range."""
def get_normal(mover: Object, other: Object) -> Vector:
    """The normal of the side of `other` that `mover` meets."""
@overload
def get_world_box(obj: Object) -> Box:
    """The object's box placed at its position, in world cells."""
@overload
def get_world_box(obj: Object, where: Vector) -> Box:
    """The object's box placed at `where`, in world cells."""
def is_selected(request: str, token: str, modified: bool) -> bool:
    """Whether a serialize request asks for the attribute of `token`."""
def match(text: str, key: str) -> str:
    """The value of `key` in the attribute text, or ""; an empty `text` looks in the last one parsed."""
def pixels_to_spaces(pixels: Vector) -> Vector:
    """A position in pixels as one in cells."""
def position_of(cell: Cell) -> Vector:
    """The world position a cell stands for."""
def read_bool(value: str) -> bool:
    """True only for the exact text "true"."""
def read_float(value: str) -> float:
    """The float the text starts with; 0 without one."""
def read_int(value: str) -> int:
    """The int the text starts with, as atoi reads it; 0 without digits."""
def spaces_to_pixels(spaces: Vector) -> Vector:
    """A position in cells as one in pixels."""
def splash() -> int:
    """Shows the engine's splash in a game loop of its own, until it ends or a key is pressed."""
@overload
def to_string(value: bool) -> str:
    """"true" or "false"."""
@overload
def to_string(value: int) -> str:
    """Decimal text."""
@overload
def to_string(value: float) -> str:
    """Six significant digits, as printf's %g writes them."""
@overload
def to_string(path: Path) -> str:
    """Every waypoint as x;y| in a row, as attribute text keeps a path."""
def value_in_range(value: float, low: float, high: float) -> bool:
    """Whether `value` lies between `low` and `high`, both included."""
def view_to_world(view_pos: Vector) -> Vector:
    """A view position as a position in the world."""
def world_to_view(world_pos: Vector) -> Vector:
    """A world position as a position in the view."""
