// The Orvik page: shows the game's grid of cells in one canvas and sends the player's keys
// and mouse to the game. The wire format is described in docs/web.md.
'use strict';
(() => {
  const VERSION = 1;
  const GRID = 1, CHANGES = 2, AUDIO = 3, WELCOME = 4, ANNOUNCE = 5;
  const HELLO = 1, KEY = 2, MOUSE = 3;
  const PRESS = 0, RELEASE = 1, MOVE = 2;

  const canvas = document.getElementById('grid');
  const status = document.getElementById('status');
  const text = document.getElementById('cells');
  const said = document.getElementById('said');
  const saidAtOnce = document.getElementById('said-at-once');
  // How many queued announcements the polite region keeps, for a screen reader to read back.
  const KEPT_ANNOUNCEMENTS = 20;
  const context = canvas.getContext('2d', { alpha: false });
  const token = decodeURIComponent(location.hash.slice(1));

  // The window library's key numbers, in its order.
  const keyNumbers = new Map();
  const keyOrder = [];
  for (let c = 65; c <= 90; c++) keyOrder.push('Key' + String.fromCharCode(c));
  for (let d = 0; d <= 9; d++) keyOrder.push('Digit' + d);
  keyOrder.push('Escape', 'ControlLeft', 'ShiftLeft', 'AltLeft', 'MetaLeft', 'ControlRight', 'ShiftRight',
    'AltRight', 'MetaRight', 'ContextMenu', 'BracketLeft', 'BracketRight', 'Semicolon', 'Comma', 'Period',
    'Quote', 'Slash', 'Backslash', 'Backquote', 'Equal', 'Minus', 'Space', 'Enter', 'Backspace', 'Tab',
    'PageUp', 'PageDown', 'End', 'Home', 'Insert', 'Delete', 'NumpadAdd', 'NumpadSubtract',
    'NumpadMultiply', 'NumpadDivide', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown');
  for (let d = 0; d <= 9; d++) keyOrder.push('Numpad' + d);
  for (let f = 1; f <= 15; f++) keyOrder.push('F' + f);
  keyOrder.push('Pause');
  keyOrder.forEach((code, number) => keyNumbers.set(code, number));
  keyNumbers.set('NumpadEnter', keyNumbers.get('Enter'));

  let columns = 0, rows = 0;
  let points = new Uint32Array(0), foregrounds = new Uint32Array(0), backgrounds = new Uint32Array(0);
  let shapeWidth = 4, shapeHeight = 3;
  let cellWidth = 1, cellHeight = 1;
  let player = false;
  let lastCell = -1;
  const sounds = new Map();

  const socket = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws');
  socket.binaryType = 'arraybuffer';

  function send(bytes) {
    if (socket.readyState === WebSocket.OPEN) socket.send(new Uint8Array(bytes));
  }

  socket.onopen = () => {
    const secret = new TextEncoder().encode(token).slice(0, 64);
    send([VERSION, HELLO, secret.length, ...secret]);
  };
  socket.onclose = (event) => {
    status.textContent = (event.reason || 'The game has ended or the connection was lost.') + ' Reload the page to come back.';
    sounds.forEach((sound) => sound.pause());
  };
  socket.onmessage = (event) => {
    const view = new DataView(event.data);
    if (view.byteLength < 2 || view.getUint8(0) !== VERSION) return;
    switch (view.getUint8(1)) {
      case WELCOME: welcome(view); break;
      case GRID: grid(view); break;
      case CHANGES: changes(view); break;
      case AUDIO: audio(view); break;
      case ANNOUNCE: announce(view); break;
    }
  };

  function welcome(view) {
    player = view.getUint8(2) === 1;
    shapeWidth = view.getUint16(3, true) || 4;
    shapeHeight = view.getUint16(5, true) || 3;
    status.textContent = player ? '' : 'Watching.';
    if (!player) setTimeout(() => { if (status.textContent === 'Watching.') status.textContent = ''; }, 3000);
  }

  function readCell(view, offset, index) {
    points[index] = view.getUint32(offset, true);
    foregrounds[index] = (view.getUint8(offset + 4) << 16) | (view.getUint8(offset + 5) << 8) | view.getUint8(offset + 6);
    backgrounds[index] = (view.getUint8(offset + 7) << 16) | (view.getUint8(offset + 8) << 8) | view.getUint8(offset + 9);
  }

  function grid(view) {
    columns = view.getUint16(2, true);
    rows = view.getUint16(4, true);
    const count = columns * rows;
    points = new Uint32Array(count);
    foregrounds = new Uint32Array(count);
    backgrounds = new Uint32Array(count);
    for (let i = 0; i < count; i++) readCell(view, 6 + i * 10, i);
    fit();
    updateText();
  }

  function changes(view) {
    const count = view.getUint32(2, true);
    for (let i = 0, offset = 6; i < count; i++, offset += 14) {
      const column = view.getUint16(offset, true), row = view.getUint16(offset + 2, true);
      if (column >= columns || row >= rows) continue;
      readCell(view, offset + 4, row * columns + column);
      drawCell(row * columns + column);
    }
    updateText();
  }

  function audio(view) {
    const action = view.getUint8(2), loop = view.getUint8(3) === 1, index = view.getUint16(4, true);
    if (!sounds.has(index)) sounds.set(index, new Audio('/audio/' + index));
    const sound = sounds.get(index);
    if (action === 0) {
      sound.loop = loop;
      sound.currentTime = 0;
      sound.play().catch(() => {});
    } else {
      sound.pause();
      if (action === 1) sound.currentTime = 0;
    }
  }

  // A queued announcement is added to the polite region, which screen readers read in turn; an
  // interrupting one replaces the assertive region's text, which they read at once.
  function announce(view) {
    const length = view.getUint16(3, true);
    if (view.byteLength < 5 + length) return;
    const paragraph = document.createElement('p');
    paragraph.textContent = new TextDecoder().decode(new Uint8Array(view.buffer, 5, length));
    if (view.getUint8(2) === 1) {
      saidAtOnce.replaceChildren(paragraph);
      return;
    }
    said.append(paragraph);
    while (said.childElementCount > KEPT_ANNOUNCEMENTS) said.firstElementChild.remove();
  }

  // The grid as text, rows of characters, for screen readers and copying: once per painted frame.
  let textPending = false;
  function updateText() {
    if (textPending) return;
    textPending = true;
    requestAnimationFrame(() => {
      textPending = false;
      const lines = [];
      for (let row = 0; row < rows; row++) {
        let line = '';
        for (let column = 0; column < columns; column++) {
          const point = points[row * columns + column];
          line += point >= 32 && point <= 0x10ffff ? String.fromCodePoint(point) : ' ';
        }
        lines.push(line);
      }
      text.textContent = lines.join('\n');
    });
  }

  function colour(rgb) { return '#' + rgb.toString(16).padStart(6, '0'); }

  // Whole device pixels per cell, as large as the window allows for the grid's shape.
  function fit() {
    if (columns === 0) return;
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth * ratio, height = window.innerHeight * ratio;
    const scale = Math.min(width / shapeWidth, height / shapeHeight);
    cellWidth = Math.max(1, Math.floor(shapeWidth * scale / columns));
    cellHeight = Math.max(1, Math.floor(shapeHeight * scale / rows));
    canvas.width = columns * cellWidth;
    canvas.height = rows * cellHeight;
    canvas.style.width = canvas.width / ratio + 'px';
    canvas.style.height = canvas.height / ratio + 'px';
    canvas.style.left = Math.floor((window.innerWidth - canvas.width / ratio) / 2) + 'px';
    canvas.style.top = Math.floor((window.innerHeight - canvas.height / ratio) / 2) + 'px';
    context.font = Math.floor(cellHeight * 0.8) + 'px orvik, monospace';
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    for (let i = 0; i < columns * rows; i++) drawCell(i);
  }

  function drawCell(index) {
    const x = (index % columns) * cellWidth, y = Math.floor(index / columns) * cellHeight;
    context.fillStyle = colour(backgrounds[index]);
    context.fillRect(x, y, cellWidth, cellHeight);
    const point = points[index];
    if (point <= 32 || point > 0x10ffff) return;
    context.save();
    context.beginPath();
    context.rect(x, y, cellWidth, cellHeight);
    context.clip();
    context.fillStyle = colour(foregrounds[index]);
    context.fillText(String.fromCodePoint(point), x + cellWidth / 2, y + cellHeight / 2 + 1);
    context.restore();
  }

  const font = new FontFace('orvik', 'url(/font)');
  font.load().then(() => { document.fonts.add(font); fit(); }).catch(() => {});
  window.addEventListener('resize', fit);

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
  }

  function key(event, pressed) {
    const number = keyNumbers.get(event.code);
    if (!player || number === undefined) return;
    event.preventDefault();
    send([VERSION, KEY, pressed ? 1 : 0, number, modifiers(event)]);
  }
  window.addEventListener('keydown', (event) => key(event, true));
  window.addEventListener('keyup', (event) => key(event, false));

  function cellAt(event) {
    const rect = canvas.getBoundingClientRect();
    const column = Math.floor((event.clientX - rect.left) / rect.width * columns);
    const row = Math.floor((event.clientY - rect.top) / rect.height * rows);
    return column >= 0 && row >= 0 && column < columns && row < rows ? [column, row] : null;
  }

  function mouse(event, action) {
    const cell = cellAt(event);
    if (!player || !cell) return;
    const index = cell[1] * columns + cell[0];
    if (action === MOVE && index === lastCell) return;
    lastCell = index;
    const button = event.button === 2 ? 1 : event.button === 1 ? 2 : 0;
    send([VERSION, MOUSE, action, button, cell[0] & 255, cell[0] >> 8, cell[1] & 255, cell[1] >> 8]);
  }
  canvas.addEventListener('pointerdown', (event) => { canvas.focus(); mouse(event, MOVE); mouse(event, PRESS); });
  canvas.addEventListener('pointerup', (event) => mouse(event, RELEASE));
  canvas.addEventListener('pointermove', (event) => mouse(event, MOVE));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
})();
