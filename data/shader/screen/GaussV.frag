// One half of the separable blur: eight taps each side down, weighted by GaussFactor (the
// one-sided weights sum to half the total).
uniform sampler2D Texture0;
uniform float WIDTH;
uniform float HEIGHT;
uniform float WIDTH8;
uniform float HEIGHT8;
uniform float GaussFactor[8];
void main() {
    vec2 uv = gl_TexCoord[0].st;
    vec2 step = vec2(0.0, HEIGHT);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        vec2 d = step * (float(i) + 0.5);
        sum += GaussFactor[i] * (texture2D(Texture0, uv + d).rgb + texture2D(Texture0, uv - d).rgb);
    }
    gl_FragColor = vec4(sum, 1.0);
}
