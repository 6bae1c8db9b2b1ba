// What the page offers beyond the picture and the keys (loaded after page.js): the live region
// the program's announcements go to, the address that carries the design on the screen, clicks,
// taps and the wheel on the canvas, the key that leaves the canvas for the page's controls, and
// the copies: the link, the screen's text, and each saved file as UTF-8 text.
'use strict';

(() => {
  const page = window.mirdanoxPage;
  const canvas = document.getElementById('frame');
  const announce = document.getElementById('announce');
  const screenText = document.getElementById('screen');
  const linkMessage = document.getElementById('link-message');
  const copyStatus = document.getElementById('copy-status');

  // --- What the program says ------------------------------------------------------------------

  page.announce = (text) => {
    announce.textContent = text;
  };
  page.linkFragment = () => location.hash.replace(/^#/, '');
  // The address follows the design without adding to the history: Back leaves the page.
  page.showLink = (fragment) => {
    const address = location.pathname + location.search + (fragment ? '#' + fragment : '');
    history.replaceState(null, '', address);
  };
  // A link followed in a tab that already shows the page changes only the fragment: the page
  // starts again on it, as a bookmark opens it. (replaceState above fires no such event.)
  window.addEventListener('hashchange', () => location.reload());
  // Text only: whatever the fragment held never becomes markup.
  page.linkRefused = (why) => {
    linkMessage.textContent = why;
    linkMessage.hidden = false;
  };

  // --- Clicks, taps and the wheel -------------------------------------------------------------
  // The frame is 80 cells across, 16 pixels high (30 rows in graphics, 25 in text mode).

  function call(name, ...values) {
    if (!window.Module || !Module['_' + name]) return;
    Module['_' + name](...values);
    page.wake();
  }

  canvas.addEventListener('click', (event) => {
    const box = canvas.getBoundingClientRect();
    const rows = Math.round(canvas.height / 16);
    const column = Math.floor(((event.clientX - box.left) / box.width) * 80);
    const row = Math.floor(((event.clientY - box.top) / box.height) * rows);
    if (column >= 0 && column < 80 && row >= 0 && row < rows) call('webClick', column, row);
  });

  // A notch is 100 pixels of scrolling, or three lines.
  let scrolled = 0;
  canvas.addEventListener('wheel', (event) => {
    // A pinch on a touchpad comes as the wheel with Ctrl: that zooms the page, as it should.
    if (event.ctrlKey) return;
    event.preventDefault();
    scrolled += event.deltaMode === 1 ? (event.deltaY * 100) / 3 : event.deltaY;
    while (Math.abs(scrolled) >= 100) {
      const up = scrolled < 0;
      scrolled += up ? 100 : -100;
      call('webWheel', up ? 1 : 0);
    }
  }, { passive: false });

  // --- Leaving the canvas ---------------------------------------------------------------------
  // Tab belongs to the program, so Ctrl+] (a key no screen takes) moves the focus on to the next
  // of the page's own controls; from there Tab and Shift+Tab go on as usual.

  function pageControls() {
    return [...document.querySelectorAll('button:not(.key), a[href], summary')]
      .filter((control) => control.getClientRects().length > 0 && !control.closest('[hidden]'));
  }

  window.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.code !== 'BracketRight') return;
    event.preventDefault();
    event.stopPropagation();
    const controls = pageControls();
    const from = document.activeElement;
    const next = controls.find((control) => from === document.body ||
      (from.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0);
    (next || controls[0]).focus();
  }, true);

  // --- Copies ---------------------------------------------------------------------------------

  async function copy(text, what) {
    try {
      await navigator.clipboard.writeText(text);
      copyStatus.textContent = `${what} copied.`;
    } catch (error) {
      copyStatus.textContent = `The browser did not let the page copy the ${what.toLowerCase()}.`;
    }
  }
  document.getElementById('copy-link').addEventListener('click', () => copy(location.href, 'Link'));
  document.getElementById('copy-screen').addEventListener('click', () => copy(screenText.textContent, 'Screen'));

  // Code page 437 as UTF-8, as iconv turns it: ASCII as it is, the upper half by the program's
  // own table of what each code shows (it sends it as it starts).
  let upperHalf = [];
  page.upperCodePage = (characters) => {
    upperHalf = Array.from(characters);
  };
  function utf8Text(bytes) {
    let text = '';
    for (const byte of bytes) text += byte < 128 ? String.fromCharCode(byte) : upperHalf[byte - 128];
    return text;
  }

  // Beside each saved file's link, one to a UTF-8 text copy of it; gives the addresses it made.
  page.moreFileLinks = (item, name, bytes) => {
    const url = URL.createObjectURL(new Blob([utf8Text(bytes)], { type: 'text/plain;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name + '.txt';
    link.className = 'text-copy';
    link.textContent = 'as text';
    link.setAttribute('aria-label', `${name} as UTF-8 text`);
    item.append(' ', link);
    return [url];
  };
})();
