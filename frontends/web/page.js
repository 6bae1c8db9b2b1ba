// The page around the program (mirdanox.js): it draws the frames, hands the program the keyboard's
// and the touch key pad's keys, keeps the screen as text for screen readers, sounds the speaker,
// and keeps the saved files in the browser's IndexedDB (store.js).
'use strict';

(() => {
  const options = new URLSearchParams(location.search);
  const canvas = document.getElementById('frame');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const screenText = document.getElementById('screen');
  let shownBorder = null;
  const padBox = document.getElementById('pad');
  const pageBox = document.getElementById('page');

  let ready = false;
  let wakeWait = null; // ends the program's wait when a key or modifier comes
  let waitTakesKeys = false;
  let shownLines = [];
  const changedLines = new Map();

  // --- Keys -----------------------------------------------------------------------------------
  // The program's keyboard (webKeys.cpp) turns the browser's key events into keystrokes by the
  // rules the window front-end follows too; the page only hands them over.

  function wake() {
    if (wakeWait && waitTakesKeys) wakeWait(1);
  }

  // An exported call with its texts copied into the program's memory. Not ccall: while the
  // program sleeps in a wait, ccall gives a promise of the answer, and a promise is always true.
  function callNow(name, ...values) {
    const texts = [];
    const args = values.map((value) => {
      if (typeof value !== 'string') return value;
      const size = Module.lengthBytesUTF8(value) + 1;
      const text = Module._malloc(size);
      Module.stringToUTF8(value, text, size);
      texts.push(text);
      return text;
    });
    try {
      return Module['_' + name](...args);
    } finally {
      for (const text of texts) Module._free(text);
    }
  }

  function typeKey(name) {
    if (!ready) return false;
    const known = callNow('webTypeKey', name) !== 0;
    if (known) wake();
    return known;
  }

  function modifiers(event) {
    const state = (name) => (event.getModifierState ? event.getModifierState(name) : false);
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (state('NumLock') ? 8 : 0) |
      (state('CapsLock') ? 16 : 0) | (state('ScrollLock') ? 32 : 0) | (event.metaKey ? 64 : 0);
  }

  // Keys pressed on the page's own controls (the file links, the start button) stay theirs, all
  // but the function keys; the screen's text passes them on, so that a screen reader's user
  // types where they read.
  function forPage(event) {
    const target = event.target;
    const control = target && target.closest && target.closest('a, button:not(.key), summary') !== null;
    return control && !/^F\d+$/.test(event.key);
  }

  document.addEventListener('keydown', (event) => {
    startAudio();
    if (!ready || forPage(event)) return;
    const program = callNow('webKeyDown', event.key, event.code, modifiers(event));
    if (program) event.preventDefault();
    wake();
  });
  document.addEventListener('keyup', (event) => {
    if (!ready) return;
    callNow('webKeyUp', event.code, modifiers(event));
    if (event.key === 'Alt') event.preventDefault();
    wake();
  });
  window.addEventListener('blur', () => {
    if (!ready) return;
    callNow('webFocusLost');
    wake();
  });

  // --- The touch key pad ------------------------------------------------------------------------

  const padKeys = [
    ['Esc', 'Esc'], ['F1', 'F1'], ['F2', 'F2'], ['F3', 'F3'], ['F4', 'F4'], ['F5', 'F5'], ['F6', 'F6'], ['F7', 'F7'],
    ['F8', 'F8'], ['F9', 'F9'], ['F10', 'F10'], ['F11', 'F11'], ['F12', 'F12'], ['Ins', 'Ins'], ['Del', 'Del'], ['⌫', 'Backspace'],
    ['7', '7'], ['8', '8'], ['9', '9'], ['p', 'p'], ['n', 'n'], ['µ', 'u'], ['Home', 'Home'], ['PgUp', 'PgUp'],
    ['4', '4'], ['5', '5'], ['6', '6'], ['m', 'm'], ['k', 'k'], ['M', 'M'], ['End', 'End'], ['PgDn', 'PgDn'],
    ['1', '1'], ['2', '2'], ['3', '3'], ['G', 'G'], ['E', 'E'], ['S', 'S'], ['↑', 'Up'], ['C', 'C'],
    ['0', '0'], ['.', '.'], ['-', '-'], ['Alt+C', 'Alt+c'], ['Alt+1', 'Alt+1'], ['←', 'Left'], ['↓', 'Down'], ['→', 'Right'],
    ['Alt+2', 'Alt+2'], ['Alt+3', 'Alt+3'], ['Alt+X', 'Alt+x'], ['Space', 'Space'], ['Tab', 'Tab'], ['Enter', 'Enter'],
  ];
  const spoken = { '⌫': 'Backspace', '↑': 'Up', '↓': 'Down', '←': 'Left', '→': 'Right', 'µ': 'micro' };

  function buildPad() {
    for (const [label, name] of padKeys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'key';
      button.textContent = label;
      button.dataset.key = name;
      if (spoken[label]) button.setAttribute('aria-label', spoken[label]);
      if (name === 'Enter') button.style.gridColumn = 'span 3';
      button.addEventListener('click', () => {
        startAudio();
        typeKey(name);
      });
      padBox.appendChild(button);
    }
  }

  // A device whose main pointer is a finger gets the pad; ?pad=1 or ?pad=0 decides otherwise.
  function wantsPad() {
    if (options.has('pad')) return options.get('pad') === '1';
    return window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  }

  // --- Drawing ----------------------------------------------------------------------------------

  // The largest integer scale that fits, pixel-exact; a screen too small for the frame shows it
  // smaller, still without smoothing.
  function placeCanvas() {
    const width = stage.clientWidth, height = stage.clientHeight;
    let scale = Math.floor(Math.min(width / canvas.width, height / canvas.height));
    if (scale < 1) scale = Math.min(width / canvas.width, height / canvas.height);
    const dpr = window.devicePixelRatio || 1;
    const cssWidth = Math.floor(canvas.width * scale * dpr) / dpr;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = (cssWidth * canvas.height) / canvas.width + 'px';
  }
  window.addEventListener('resize', placeCanvas);

  function cssColour(rgba) {
    return `rgb(${rgba & 255}, ${(rgba >>> 8) & 255}, ${(rgba >>> 16) & 255})`;
  }

  // --- Sound ------------------------------------------------------------------------------------

  let audio = null, oscillator = null, toneHertz = 0, toneOn = false;
  // Browsers let a page sound only after a key or a tap.
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    if (toneOn) setTone(true, toneHertz);
  }
  function setTone(on, hertz) {
    toneOn = on;
    toneHertz = hertz;
    if (!audio) return;
    if (on) {
      if (!oscillator) {
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        const gain = audio.createGain();
        gain.gain.value = 0.08;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start();
      }
      oscillator.frequency.setValueAtTime(hertz, audio.currentTime);
    } else if (oscillator) {
      oscillator.stop();
      oscillator = null;
    }
  }

  // --- The program's side -----------------------------------------------------------------------

  const endedBox = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const startAgain = document.getElementById('start-again');

  const page = {
    option(name) {
      return options.get(name) || '';
    },
    waits: 0,
    wait(takesKeys, milliseconds) {
      ++page.waits;
      return new Promise((resolve) => {
        let timer = null;
        waitTakesKeys = takesKeys;
        wakeWait = (how) => {
          if (timer !== null) clearTimeout(timer);
          wakeWait = null;
          resolve(how);
        };
        if (milliseconds >= 0) timer = setTimeout(() => wakeWait(0), milliseconds);
      });
    },
    showFrame(rows, width, height, top, border) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        placeCanvas();
      }
      context.putImageData(rows, 0, top);
      // Only what changed is touched: the page then lays out and paints only that.
      const colour = cssColour(border);
      if (colour !== shownBorder) stage.style.backgroundColor = shownBorder = colour;
      if (document.documentElement.dataset.frames !== 'shown') document.documentElement.dataset.frames = 'shown';
    },
    // The screen's text arrives a changed line at a time, and is shown once all have come.
    showLine(row, line) {
      changedLines.set(row, line);
    },
    linesShown(rows) {
      const lines = shownLines.slice(0, rows);
      while (lines.length < rows) lines.push('');
      for (const [row, line] of changedLines) if (row < rows) lines[row] = line;
      // One text node a line: a second of the clock changes one line of the document.
      while (screenText.childNodes.length > rows) screenText.lastChild.remove();
      lines.forEach((line, row) => {
        const node = screenText.childNodes[row];
        if (!node) screenText.append(document.createTextNode(line + '\n'));
        else if (node.data !== line + '\n') node.data = line + '\n';
      });
      shownLines = lines;
      changedLines.clear();
    },
    setTone,
    // Ends the program's wait as a key does (a click or tap hands it keys too).
    wake,
    programEnded(status) {
      setTone(false, 0);
      endedText.textContent = status === 0 ? 'Programme ended.' : `Programme ended with status ${status}.`;
      endedBox.hidden = false;
      document.documentElement.dataset.ended = String(status);
      startAgain.focus();
      return new Promise((resolve) => {
        startAgain.onclick = () => {
          endedBox.hidden = true;
          delete document.documentElement.dataset.ended;
          shownLines = [];
          resolve();
        };
      });
    },
    // For the checks: whether the program waits for a key with nothing left to do.
    idle() {
      return wakeWait !== null && waitTakesKeys;
    },
    // For the checks: resolves once what the program wrote is in IndexedDB.
    saved: () => window.mirdanoxStore.saved(),
  };

  window.Module = {
    page,
    preRun: [() => window.mirdanoxStore.mount(Module)],
    onRuntimeInitialized() {
      Module.ccall = (name, returnType, argTypes, args) => window.mirdanoxCall(Module, name, returnType, argTypes, args);
      ready = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  window.mirdanoxPage = page;

  if (wantsPad()) {
    buildPad();
    padBox.hidden = false;
    pageBox.classList.add('touch');
  }
  placeCanvas();
})();
