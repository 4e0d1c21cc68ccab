// The live page: one WebSocket to /api/v1/live; each frame carries what
// changed (see live_frames.h). It reconnects by itself and then gets the
// whole recording again in its first frame.
'use strict';

(function () {
  const PEN = { A: '#ffff00', B: '#00ff00', C: '#ff0000', D: '#ffffff' };
  const GRID = '#808080';
  const TEXT = '#c0c0c0';
  const KIND_TEXT = { yt: 'Y-t-Schreiber', bit: 'Bit-Schreiber', xy: 'X-Y-Schreiber' };

  let recording = null;  // kind, running, id, inputs, counts_per_volt
  let records = [];
  let drawPending = false;
  let retryMs = 1000;

  const $ = (selector) => document.querySelector(selector);

  function decimal(value, digits) {
    return value.toFixed(digits).replace('.', ',');
  }

  function showLamps(container, byte) {
    for (const lamp of container.querySelectorAll('.lamp')) {
      lamp.classList.toggle('on', (byte & (1 << Number(lamp.dataset.bit))) !== 0);
    }
  }

  function showState(state) {
    $('#device').textContent = state.device;
    for (const input of state.analog) {
      const box = $('#input-' + input.label);
      if (!box) continue;
      box.querySelector('.value').textContent = decimal(input.value, 2);
      box.querySelector('.unit').textContent = input.unit;
      box.querySelector('.raw').textContent = 'Rohwert ' + input.raw;
    }
    showLamps($('#input-lamps'), state.inputs);
    showLamps($('#output-lamps'), state.outputs);
    $('#inputs-value').textContent = String(state.inputs);
    $('#outputs-value').textContent = String(state.outputs);
  }

  function applyFrame(frame) {
    if (frame.state) showState(frame.state);
    if (frame.recording) {
      const { records: all, ...header } = frame.recording;
      recording = Object.assign(recording && !all ? recording : {}, header);
      if (all) records = all;
    }
    if (frame.records) {
      for (const record of frame.records) records.push(record);
    }
    if (frame.recording || frame.records) showRecording();
  }

  function showRecording() {
    let text = 'Keine Aufzeichnung';
    if (recording && recording.kind !== 'none') {
      text = (KIND_TEXT[recording.kind] || recording.kind) + (recording.running ? ': läuft' : ': beendet');
      if (recording.kind !== 'bit' && recording.inputs) {
        text += recording.kind === 'xy'
          ? ' (X: ' + recording.inputs[0] + ', Y: ' + recording.inputs[1] + ')'
          : ' (' + recording.inputs.split('').join(', ') + ')';
      }
    }
    $('#recording-info').textContent = text;
    $('#recording').classList.toggle('empty', !recording || recording.kind === 'none');
    $('#record-count').textContent = String(records.length);
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }

  // A round axis end at or above `value`: 1, 2 or 5 times a power of ten.
  function niceMax(value) {
    if (!(value > 0)) return 1;
    const power = Math.pow(10, Math.floor(Math.log10(value)));
    for (const step of [1, 2, 5, 10]) {
      if (value <= step * power) return step * power;
    }
    return 10 * power;
  }

  function axisLabel(value) {
    return Number.isInteger(value) ? String(value) : decimal(value, 1);
  }

  // The chart's frame: the plot area inside margins for the labels, and
  // the mapping of chart values into it.
  function plotArea(ctx, width, height, xmax, ymax, xText, yText, ySteps) {
    const font = Math.max(11, Math.round(height / 28));
    const left = font * 3.2, right = font, top = font * 2, bottom = font * 2.8;
    const area = {
      x: (v) => left + (v / xmax) * (width - left - right),
      y: (v) => height - bottom - (v / ymax) * (height - top - bottom),
    };
    ctx.font = font + 'px sans-serif';
    ctx.strokeStyle = GRID;
    ctx.fillStyle = TEXT;
    ctx.lineWidth = 1;
    // On a narrow phone only every other line is labelled.
    const labelEvery = (width - left - right) / 10 < font * 2.6 ? 2 : 1;
    for (let i = 0; i <= 10; i++) {
      const v = (xmax * i) / 10;
      ctx.beginPath();
      ctx.moveTo(area.x(v), area.y(0));
      ctx.lineTo(area.x(v), area.y(ymax));
      ctx.stroke();
      ctx.textAlign = 'center';
      if (i % labelEvery === 0) ctx.fillText(axisLabel(v), area.x(v), height - bottom + font * 1.2);
    }
    for (let i = 0; i <= ySteps; i++) {
      const v = (ymax * i) / ySteps;
      ctx.beginPath();
      ctx.moveTo(area.x(0), area.y(v));
      ctx.lineTo(area.x(xmax), area.y(v));
      ctx.stroke();
      ctx.textAlign = 'right';
      ctx.fillText(axisLabel(v), left - font * 0.4, area.y(v) + font * 0.35);
    }
    ctx.textAlign = 'center';
    ctx.fillText(xText, (left + width - right) / 2, height - font * 0.3);
    ctx.textAlign = 'left';
    ctx.fillText(yText, left * 0.3, top - font * 0.7);
    ctx.lineWidth = Math.max(1.5, height / 250);
    return area;
  }

  // The inputs in their pens' colours, top right.
  function legend(ctx, width, letters) {
    const font = parseInt(ctx.font, 10);
    ctx.textAlign = 'right';
    let x = width - font;
    for (const letter of [...letters].reverse()) {
      ctx.fillStyle = PEN[letter];
      ctx.fillText(letter, x, font * 1.3);
      x -= font * 1.5;
    }
  }

  function volts(raw) {
    return raw / (recording.counts_per_volt || 51);
  }

  function drawYt(ctx, width, height) {
    const last = records.length ? records[records.length - 1][0] : 0;
    const xmax = niceMax(Math.max(last / 1000, 1));
    let top = 5;
    for (const r of records) for (let i = 1; i <= 4; i++) top = Math.max(top, volts(r[i]));
    const ymax = niceMax(top);
    const area = plotArea(ctx, width, height, xmax, ymax, 't in Sekunden', 'U in Volt', 5);
    legend(ctx, width, recording.inputs || 'ABCD');
    for (const letter of recording.inputs || 'ABCD') {
      const column = 1 + 'ABCD'.indexOf(letter);
      ctx.strokeStyle = PEN[letter];
      ctx.beginPath();
      records.forEach((r, i) => {
        const x = area.x(r[0] / 1000), y = area.y(volts(r[column]));
        if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
      });
      ctx.stroke();
    }
  }

  function drawBit(ctx, width, height) {
    const last = records.length ? records[records.length - 1][0] : 0;
    const xmax = niceMax(Math.max(last / 1000, 1));
    const area = plotArea(ctx, width, height, xmax, 8, 't in Sekunden', 'Eingänge', 8);
    ctx.strokeStyle = '#00ff00';
    for (let bit = 0; bit < 8; bit++) {
      const level = (r) => bit + ((r[1] >> bit) & 1) * 0.5;
      ctx.beginPath();
      records.forEach((r, i) => {
        const x = area.x(r[0] / 1000);
        if (i === 0) {
          ctx.moveTo(x, area.y(level(r)));
        } else {
          ctx.lineTo(x, area.y(level(records[i - 1])));
          ctx.lineTo(x, area.y(level(r)));
        }
      });
      ctx.stroke();
    }
  }

  function drawXy(ctx, width, height) {
    let top = 5;
    for (const r of records) top = Math.max(top, volts(r[1]), volts(r[2]));
    const max = niceMax(top);
    const inputs = recording.inputs || 'AB';
    const area = plotArea(ctx, width, height, max, max, inputs[0] + ' in Volt', inputs[1] + ' in Volt', 5);
    ctx.strokeStyle = PEN.A;
    ctx.beginPath();
    records.forEach((r, i) => {
      const x = area.x(volts(r[1])), y = area.y(volts(r[2]));
      if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
    });
    ctx.stroke();
    if (records.length) {
      const r = records[records.length - 1];
      ctx.fillStyle = PEN.B;
      ctx.beginPath();
      ctx.arc(area.x(volts(r[1])), area.y(volts(r[2])), ctx.lineWidth * 3, 0, 2 * Math.PI);
      ctx.fill();
    }
  }

  function draw() {
    drawPending = false;
    const canvas = $('#chart');
    const scale = window.devicePixelRatio || 1;
    const width = canvas.clientWidth, height = canvas.clientHeight;
    if (canvas.width !== Math.round(width * scale) || canvas.height !== Math.round(height * scale)) {
      canvas.width = Math.round(width * scale);
      canvas.height = Math.round(height * scale);
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(scale, 0, 0, scale, 0, 0);
    ctx.clearRect(0, 0, width, height);
    if (!recording || recording.kind === 'none') return;
    if (recording.kind === 'yt') drawYt(ctx, width, height);
    else if (recording.kind === 'bit') drawBit(ctx, width, height);
    else if (recording.kind === 'xy') drawXy(ctx, width, height);
  }

  function setConnection(text, online) {
    const badge = $('#connection');
    badge.textContent = text;
    badge.classList.toggle('online', online);
  }

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    const socket = new WebSocket(scheme + location.host + '/api/v1/live');
    socket.onopen = () => {
      setConnection('Verbunden', true);
      retryMs = 1000;
    };
    socket.onmessage = (event) => applyFrame(JSON.parse(event.data));
    socket.onclose = () => {
      setConnection('Getrennt – neuer Versuch …', false);
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  window.addEventListener('resize', () => {
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  });
  connect();
})();
